#pragma once
// The graphics that may need new vertices since the interface system last looked: their content
// changed or their rectangle moved. A frame that changed nothing else checks only these instead of
// every graphic on screen. A graphic is listed at most once; one destroyed while listed leaves a
// hole.
#include <cstddef>
#include <vector>

namespace Platform {

class Graphic;

class ChangedGraphics {
public:
    static void Add(Graphic& graphic);
    static void Forget(Graphic& graphic);
    // Listed so far, holes included; the count grows when graphics are added while it is read.
    static size_t Count() { return List().size(); }
    // Takes the graphic at `index` off the list (null for a hole), so that a change made while it
    // rebuilds lists it again.
    static Graphic* Take(size_t index);
    static void Clear();

private:
    static std::vector<Graphic*>& List();
};

}  // namespace Platform
