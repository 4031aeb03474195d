/*
 * Overrides the three drag handlers with empty bodies, skipping the base class.
 */
#include "util/phone_scroll_rect.h"

void PhoneScrollRect::OnBeginDrag(Platform::PointerEventData&) {}
void PhoneScrollRect::OnDrag(Platform::PointerEventData&) {}
void PhoneScrollRect::OnEndDrag(Platform::PointerEventData&) {}
