#pragma once
// The phone's app list: a scroll view that the player cannot drag. The phone moves its content
// itself by setting the scroll position, so a swipe over it must neither scroll it nor leak through
// to what lies behind (it still takes the drag, it just does nothing with it).
#include "platform/ui/scroll_rect.h"

class PhoneScrollRect : public Platform::ScrollRect {
public:
    void OnBeginDrag(Platform::PointerEventData& eventData) override;
    void OnDrag(Platform::PointerEventData& eventData) override;
    void OnEndDrag(Platform::PointerEventData& eventData) override;
};
