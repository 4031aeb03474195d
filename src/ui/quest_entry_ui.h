#pragma once
// One line of the quest list: the quest's title, a progress fill and its count ("2/3"). A finished
// quest turns into a solid badge in the fill's colour reading "DONE", and keeps that look until the
// list is built again for the next level.
#include <cstdint>
#include <string>

#include "platform/events/event.h"
#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Platform {
class Image;
class Text;
}  // namespace Platform

namespace Velmora {

class QuestProgress;

// The entry's parts, built by content/quest_panel_view.h.
struct QuestEntryUIView {
    Platform::Ref<Platform::Image> fill;  // the share of the quest done
    Platform::Ref<Platform::Image> bg;
    Platform::Ref<Platform::Text> titleText;
    Platform::Ref<Platform::Text> progressText;

    template <class Check>
    void DescribeParts(Check& c) const {
        c.Part("fill", fill);
        c.Part("bg", bg);
        c.Part("titleText", titleText);
        c.Part("progressText", progressText);
    }
};

class QuestEntryUI : public Platform::Component {
public:
    static constexpr const char* TEMPLATE_NAME = "QuestEntry";
    static constexpr const char* DONE_TEXT = "DONE";

    bool Bind(const QuestEntryUIView& parts);
    const QuestEntryUIView& View() const { return view; }

    // Shows q and follows its count from now on.
    void Init(QuestProgress& q);
    void UpdateInfo();

    // The quest shown. The quest system owns it and lets go of a finished set before the list is
    // rebuilt, so it is only read while its own events can still be raised.
    QuestProgress* quest = nullptr;
    bool ShowsDone() const { return done; }

protected:
    void OnDestroy() override;

private:
    QuestEntryUIView view;
    bool bound = false;
    bool done = false;
    int32_t shownCount = -1;
    std::string progress;
    Platform::Subscription triggerUpdated;
};

}  // namespace Velmora
