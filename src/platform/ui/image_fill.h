#pragma once
// The geometry of filled images: the part of the image a fill amount shows, in fractions of the
// image, written through the image's vertex writer.
#include "platform/ui/image.h"
#include "platform/ui/rect_mesh_writer.h"

namespace Platform {

// Writes nothing for an amount of 0, the whole image (as a quad or a full fan) for 1.
void AddFilledMesh(UIMeshBuilder& mesh, const RectMeshWriter& writer, ImageFillMethod method, int origin,
                   float amount, bool clockwise);

// How far, in screen pixels, the fill's moving edge travels from an amount of 0 to 1: the image's
// length along a strip; for a sweep, at most the arc a point a diagonal away from the pivot draws.
float FillEdgeTravel(const RectMeshWriter& writer, ImageFillMethod method);

}  // namespace Platform
