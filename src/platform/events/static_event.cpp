/*
 * Keeps a doubly linked list that static events join on construction and leave on destruction, so
 * one call can clear them all.
 */
#include "platform/events/static_event.h"

namespace Platform::detail {
namespace {
constinit StaticEventLink* head = nullptr;
}  // namespace

StaticEventLink::StaticEventLink() : next_(head) {
    if (head != nullptr) head->previous_ = this;
    head = this;
}

StaticEventLink::~StaticEventLink() {
    if (previous_ != nullptr) previous_->next_ = next_;
    if (next_ != nullptr) next_->previous_ = previous_;
    // Without this step, ClearAll would start from a destroyed link.
    if (head == this) head = next_;
}

void StaticEventLink::ClearAll() {
    for (StaticEventLink* link = head; link != nullptr; link = link->next_) link->ClearHandlers();
}

}  // namespace Platform::detail
