/*
 * Takes the image's UV rectangle once in Start, then moves its own copy and writes it back on each
 * update, so changes made to the image's rectangle elsewhere are overwritten.
 */
#include "util/scrolling_raw_image.h"

#include "platform/log/log.h"
#include "platform/time/time.h"
#include "platform/ui/raw_image.h"

void ScrollingRawImage::Start() {
    rawImage = GetComponent<Platform::RawImage>();
    if (!rawImage) {
        Platform::Log::Warning("ScrollingRawImage on '" + gameObject().Name() + "' has no raw image to scroll.");
        return;
    }
    scrollRect = rawImage->UvRect();
}

void ScrollingRawImage::Update() {
    Platform::RawImage* image = rawImage.Get();
    if (image == nullptr) return;
    const Platform::Vector2 step = scrollDir * Platform::Time::DeltaTime();
    // Only the corner moves; width and height keep their starting values.
    scrollRect.x += step.x;
    scrollRect.y += step.y;
    image->SetUvRect(scrollRect);
}
