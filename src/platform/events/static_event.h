#pragma once
// An event that lives as a static member of a game class (a promotion, a finished minigame, ...).
// Its handlers belong to the engine run that subscribed them: when the engine ends it clears every
// static event, so a handler left behind by one run (a test, a restart) never fires in the next.
// A subscription kept past that point stays safe to reset: it finds its handler gone and does nothing.
#include "platform/events/event.h"

namespace Platform {

namespace detail {
// Links every static event into one list. The head is a plain pointer, initialised before any
// constructor runs, so events defined in any file may link themselves whatever the order of static
// initialisation.
class StaticEventLink {
public:
    StaticEventLink(const StaticEventLink&) = delete;
    StaticEventLink& operator=(const StaticEventLink&) = delete;

    // Removes every handler of every static event; the engine calls it when it ends.
    static void ClearAll();

protected:
    StaticEventLink();
    ~StaticEventLink();
    virtual void ClearHandlers() = 0;

private:
    StaticEventLink* previous_ = nullptr;
    StaticEventLink* next_ = nullptr;
};
}  // namespace detail

template <class... Args>
class StaticEvent final : public Event<Args...>, private detail::StaticEventLink {
public:
    StaticEvent() = default;

private:
    void ClearHandlers() override { this->Clear(); }
};

// Every static event's handlers go; see StaticEvent.
inline void ClearStaticEvents() { detail::StaticEventLink::ClearAll(); }

}  // namespace Platform
