/*
 * Generates the meshes of a figure's parts. Most shapes come down to a list of (radius, height)
 * points with matching normals, which TurnedWithNormals sweeps round the y axis; the arc tube lays
 * its own rings along a curve instead. Both take each triangle's winding from the vertex normals,
 * so normals have to point outwards and be complete before indices are made. MeshComposer then
 * gathers placed, tinted copies of such meshes until Finish turns them into one.
 */
#include "figure/figure_shapes.h"

#include <algorithm>
#include <cmath>

#include "kit/props.h"
#include "platform/math/math_util.h"

namespace Velmora::Figure {

using namespace Platform;

namespace {

// Below this a profile radius counts as a pole, and lengths and scales are raised to it before
// they divide.
constexpr float TINY = 1e-5f;

float Radians(float degrees) {
    return degrees * PI / 180.0f;
}

// Adds a, b, c with their front towards the vertices' own normals, whichever order they came in.
void FacingTriangle(const std::vector<Vector3>& vertices, const std::vector<Vector3>& normals,
                    std::vector<uint32_t>& indices, uint32_t a, uint32_t b, uint32_t c) {
    // The cross product is twice the triangle's area long, and its direction depends on the order
    // of the corners.
    const Vector3 facing = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    // Squared length against 1e-15: a triangle goes when twice its area is below about 3.2e-8.
    if (facing.SqrMagnitude() < TINY * TINY * TINY) return;  // a pole's sliver: nothing to see
    // The sum needs no normalizing, as just the sign of the dot product is used.
    const Vector3 outward = normals[a] + normals[b] + normals[c];
    if (Vector3::Dot(facing, outward) < 0.0f) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

// Sets no vertex colours; MeshComposer::Add takes a part without them as white.
std::shared_ptr<Mesh> Build(const char* name, std::vector<Vector3> vertices, std::vector<Vector3> normals,
                            std::vector<Vector2> uvs, std::vector<uint32_t> indices) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUvs(std::move(uvs));
    mesh->SetIndices(std::move(indices));
    return mesh;
}

// The turned solid of points with their own (radius, height) normals.
std::shared_ptr<Mesh> TurnedWithNormals(const char* name, const std::vector<Vector2>& points,
                                        const std::vector<Vector2>& pointNormals, int segments, float fromDegrees,
                                        float toDegrees) {
    // Fewer than three sides would enclose no volume.
    segments = std::max(3, segments);
    const size_t rings = points.size();
    // One column more than segments: on a full turn the last one repeats the first one's
    // positions, so that u can reach 1 there instead of jumping back to 0. 24 segments give 25
    // columns.
    const size_t columns = static_cast<size_t>(segments) + 1;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    vertices.reserve(rings * columns);
    normals.reserve(rings * columns);
    uvs.reserve(rings * columns);
    for (size_t i = 0; i < rings; ++i) {
        for (size_t j = 0; j < columns; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(segments);
            const float angle = Radians(fromDegrees + (toDegrees - fromDegrees) * u);
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            vertices.emplace_back(c * points[i].x, points[i].y, s * points[i].x);
            normals.push_back(Vector3(c * pointNormals[i].x, pointNormals[i].y, s * pointNormals[i].x).Normalized());
            // v goes by ring number, not by distance along the profile, so closely spaced rings
            // take as much of the texture as wide ones.
            uvs.emplace_back(u, rings > 1 ? static_cast<float>(i) / static_cast<float>(rings - 1) : 0.0f);
        }
    }
    std::vector<uint32_t> indices;
    for (size_t i = 0; i + 1 < rings; ++i) {
        for (size_t j = 0; j + 1 < columns; ++j) {
            // Rings are stored one after another: with 25 columns, ring 2, column 3 is vertex 53.
            const auto at = [&](size_t ring, size_t column) { return static_cast<uint32_t>(ring * columns + column); };
            // Each quad is split along one diagonal. Where a ring is a pole, two of the quad's
            // corners coincide, so one triangle has no area and is dropped while the other closes
            // the end.
            FacingTriangle(vertices, normals, indices, at(i, j), at(i, j + 1), at(i + 1, j + 1));
            FacingTriangle(vertices, normals, indices, at(i, j), at(i + 1, j + 1), at(i + 1, j));
        }
    }
    return Build(name, std::move(vertices), std::move(normals), std::move(uvs), std::move(indices));
}

// The unit sphere's profile from the bottom pole to the top one.
void SphereProfile(int rings, std::vector<Vector2>& points, std::vector<Vector2>& normals) {
    for (int i = 0; i <= rings; ++i) {
        const float angle = -PI * 0.5f + PI * static_cast<float>(i) / static_cast<float>(rings);
        const Vector2 p(std::cos(angle), std::sin(angle));
        // Rounding leaves the cosine at the poles slightly off zero; an exact 0 puts all of a
        // pole's columns on one point. On a unit sphere a point is also its own normal.
        points.emplace_back(i == 0 || i == rings ? 0.0f : p.x, p.y);
        normals.push_back(p);
    }
}

}  // namespace

std::shared_ptr<Mesh> SmoothLatheMesh(const std::vector<Vector2>& profile, int segments, float fromDegrees,
                                      float toDegrees) {
    const size_t n = profile.size();
    // A single point spans no surface, so the result is a mesh without vertices.
    if (n < 2) return Build("Lathe", {}, {}, {}, {});
    std::vector<Vector2> segmentNormals;
    for (size_t i = 0; i + 1 < n; ++i) {
        const Vector2 t = profile[i + 1] - profile[i];
        // The direction of the segment turned a quarter clockwise: a wall going straight up, (0,
        // 1), gets (1, 0), away from the axis. A profile listed from top to bottom would get
        // inward normals, and the triangles would follow them.
        segmentNormals.push_back(Vector2(t.y, -t.x).Normalized());
    }
    std::vector<Vector2> normals(n);
    for (size_t i = 0; i < n; ++i) {
        if (i == 0) {
            // A closed end gets the axis direction, so all columns at the pole are lit alike; an
            // open end has one neighbouring segment and takes its normal.
            normals[i] = profile[i].x < TINY ? Vector2(0, -1) : segmentNormals[0];
        } else if (i + 1 == n) {
            normals[i] = profile[i].x < TINY ? Vector2(0, 1) : segmentNormals[i - 1];
        } else {
            // Both neighbours count equally whatever their lengths: (1, 0) and (0, 1) give about
            // (0.71, 0.71).
            normals[i] = (segmentNormals[i - 1] + segmentNormals[i]).Normalized();
        }
    }
    return TurnedWithNormals("Lathe", profile, normals, segments, fromDegrees, toDegrees);
}

std::shared_ptr<Mesh> TaperedCapsuleMesh(float length, float topRadius, float bottomRadius, int segments) {
    // Keeps the division below finite. The clamp there keeps asin defined when the radii differ by
    // more than the length. For length 0.4 and radii 0.08 at the top and 0.05 at the bottom, the
    // sine is -0.075 and the lean about -4.3 degrees: the side faces slightly down.
    length = std::max(length, TINY);
    // The side runs along the common tangent of the two end spheres; its normal leans by the
    // difference of the radii over the length.
    const float lean = std::asin(std::clamp((bottomRadius - topRadius) / length, -0.95f, 0.95f));
    const int endSteps = 6;
    std::vector<Vector2> points;
    std::vector<Vector2> normals;
    // The lower sphere from its pole up to the tangent point, where the normal's angle equals the
    // lean. The last ring here is the start of the side.
    for (int i = 0; i <= endSteps; ++i) {
        const float angle = -PI * 0.5f + (lean + PI * 0.5f) * static_cast<float>(i) / static_cast<float>(endSteps);
        const Vector2 n(std::cos(angle), std::sin(angle));
        points.emplace_back(i == 0 ? 0.0f : n.x * bottomRadius, -length + n.y * bottomRadius);
        normals.push_back(n);
    }
    // Rings along the side, so a long limb bends its light evenly.
    const int sideSteps = 3;
    const Vector2 side(std::cos(lean), std::sin(lean));
    // Just the inner rings, at 1/3 and 2/3 of the side; the two round ends supply its first and
    // last ring, so none is doubled.
    for (int i = 1; i < sideSteps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(sideSteps);
        const Vector2 bottom(side.x * bottomRadius, -length + side.y * bottomRadius);
        const Vector2 top(side.x * topRadius, side.y * topRadius);
        points.push_back(bottom + (top - bottom) * t);
        // One normal serves the whole side, because both tangent points sit at the same angle on
        // their spheres. That is what hides the seams.
        normals.push_back(side);
    }
    // The upper sphere takes over at the same angle and runs to its pole, which keeps the profile
    // going from bottom to top.
    for (int i = 0; i <= endSteps; ++i) {
        const float angle = lean + (PI * 0.5f - lean) * static_cast<float>(i) / static_cast<float>(endSteps);
        const Vector2 n(std::cos(angle), std::sin(angle));
        points.emplace_back(i == endSteps ? 0.0f : n.x * topRadius, n.y * topRadius);
        normals.push_back(n);
    }
    return TurnedWithNormals("TaperedCapsule", points, normals, segments, 0.0f, 360.0f);
}

std::shared_ptr<Mesh> EllipsoidMesh(Vector3 radii, int segments) {
    std::vector<Vector2> points;
    std::vector<Vector2> normals;
    // Half as many rings as segments keeps the steps equal both ways: 20 segments and 10 rings are
    // 18 degrees each.
    SphereProfile(std::max(4, segments / 2), points, normals);
    const auto unit = TurnedWithNormals("Sphere", points, normals, segments, 0.0f, 360.0f);
    MeshComposer composer;
    // Scaling the finished unit sphere, rather than building it small, keeps the sliver test
    // independent of the radii, and Add corrects the normals for uneven ones.
    composer.Add(*unit, Vector3::Zero(), Quaternion::Identity(), radii);
    return composer.Finish("Ellipsoid");
}

std::shared_ptr<Mesh> SphereCapMesh(float capDegrees, int segments) {
    const float cap = Radians(std::clamp(capDegrees, 5.0f, 175.0f));
    std::vector<Vector2> points;
    std::vector<Vector2> normals;
    // The tuck: a short lip turning inwards under the rim.
    const float tuck = cap + Radians(6.0f);
    // The lip comes first since it lies lowest. For a 90 degree cap it sits at about (0.90,
    // -0.09), inside and below the rim at (1, 0).
    points.emplace_back(0.9f * std::sin(tuck), 0.9f * std::cos(tuck));
    // Tilted 50 degrees past the rim's own normal, so the shading turns under at the edge.
    normals.emplace_back(std::sin(cap + Radians(50.0f)), std::cos(cap + Radians(50.0f)));
    const int steps = std::max(4, segments / 2);
    for (int i = 0; i <= steps; ++i) {
        // Counts down from the rim to 0 at the pole, so the points rise like those of the other
        // profiles.
        const float polar = cap * (1.0f - static_cast<float>(i) / static_cast<float>(steps));
        const Vector2 p(std::sin(polar), std::cos(polar));
        points.emplace_back(i == steps ? 0.0f : p.x, p.y);
        normals.push_back(p);
    }
    return TurnedWithNormals("SphereCap", points, normals, segments, 0.0f, 360.0f);
}

std::shared_ptr<Mesh> RingMesh(float majorRadius, float minorRadius, int segments) {
    const int steps = 10;
    std::vector<Vector2> points;
    std::vector<Vector2> normals;
    for (int i = 0; i <= steps; ++i) {
        // Once round the tube in steps of 36 degrees, from the bottom by way of the outer side.
        // The last point falls on the first and closes it. On the inner side the normals point
        // towards the axis, and the winding follows.
        const float angle = -PI * 0.5f + 2.0f * PI * static_cast<float>(i) / static_cast<float>(steps);
        const Vector2 n(std::cos(angle), std::sin(angle));
        points.push_back(Vector2(majorRadius, 0.0f) + n * minorRadius);
        normals.push_back(n);
    }
    return TurnedWithNormals("Ring", points, normals, segments, 0.0f, 360.0f);
}

std::shared_ptr<Mesh> ArcTubeMesh(float arcRadius, float tubeRadius, float spanDegrees, int steps) {
    // With a single step both rings would be tips of radius 0 and nothing would be seen.
    steps = std::max(2, steps);
    const int around = 8;
    const float span = Radians(spanDegrees);
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    for (int i = 0; i <= steps; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(steps);
        const float beta = -span * 0.5f + span * u;
        // The arc's circle is centred at (0, arcRadius), so its middle lies on the origin and both
        // ends rise: radius 1 over 90 degrees ends at about (±0.71, 0.29).
        const Vector3 centre(arcRadius * std::sin(beta), arcRadius - arcRadius * std::cos(beta), 0.0f);
        const Vector3 radial(std::sin(beta), -std::cos(beta), 0.0f);
        // Thin at both tips, like a stroke of a brush.
        const float r = tubeRadius * std::sqrt(std::max(0.0f, std::sin(PI * u)));
        // The radius is full in the middle and about 0.56 of that a tenth of the way in. Holding
        // the sine at 0 or above matters at the far tip, where rounding can make it slightly
        // negative and the root would be NaN.
        for (int k = 0; k <= around; ++k) {
            const float gamma = 2.0f * PI * static_cast<float>(k) / static_cast<float>(around);
            // The ring is spanned by two directions at right angles to the arc, which keeps the
            // section round. The normal leaves the taper out of account.
            const Vector3 n = radial * std::cos(gamma) + Vector3::Back() * std::sin(gamma);
            vertices.push_back(centre + n * r);
            normals.push_back(n);
            uvs.emplace_back(u, static_cast<float>(k) / static_cast<float>(around));
        }
    }
    std::vector<uint32_t> indices;
    const uint32_t columns = around + 1;
    for (uint32_t i = 0; i < static_cast<uint32_t>(steps); ++i) {
        for (uint32_t k = 0; k < static_cast<uint32_t>(around); ++k) {
            const uint32_t a = i * columns + k;
            const uint32_t b = i * columns + k + 1;
            const uint32_t c = (i + 1) * columns + k + 1;
            const uint32_t d = (i + 1) * columns + k;
            FacingTriangle(vertices, normals, indices, a, b, c);
            FacingTriangle(vertices, normals, indices, a, c, d);
        }
    }
    return Build("ArcTube", std::move(vertices), std::move(normals), std::move(uvs), std::move(indices));
}

MeshComposer& MeshComposer::Add(const Mesh& part, Vector3 position, Quaternion rotation, Vector3 scale,
                                Color32 tint) {
    // Taken before anything is appended: the part's indices count from its own first vertex and
    // are shifted by this much.
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    const auto& partVertices = part.Vertices();
    const auto& partNormals = part.Normals();
    const auto& partUvs = part.Uvs();
    const auto& partColors = part.Colors();
    // Normals scale by the inverse, or they would no longer stand square to a stretched surface.
    // With scale (2, 1, 1), a normal of (0.71, 0.71, 0) becomes about (0.45, 0.89, 0) after
    // normalizing. A scale near 0, a flattened part, is replaced by TINY to keep the division
    // finite.
    const Vector3 inverse(1.0f / (std::fabs(scale.x) > TINY ? scale.x : TINY),
                          1.0f / (std::fabs(scale.y) > TINY ? scale.y : TINY),
                          1.0f / (std::fabs(scale.z) > TINY ? scale.z : TINY));
    for (size_t i = 0; i < partVertices.size(); ++i) {
        // Scale first, then rotation, then position, so the scale acts along the part's own axes.
        vertices.push_back(position + rotation * Vector3::Scale(scale, partVertices[i]));
        // Streams shorter than the vertices are filled up with an upward normal, a default uv and
        // white, so the four vertex streams stay equally long.
        const Vector3 n = i < partNormals.size() ? partNormals[i] : Vector3::Up();
        normals.push_back((rotation * Vector3::Scale(inverse, n)).Normalized());
        uvs.push_back(i < partUvs.size() ? partUvs[i] : Vector2());
        Color32 c = i < partColors.size() ? partColors[i] : Color32{255, 255, 255, 255};
        // 255 leaves a channel as it is; otherwise the result is rounded down: 200 tinted by 128
        // gives 100. The product is worked out as int, so it does not overflow the byte.
        c.r = static_cast<uint8_t>(c.r * tint.r / 255);
        c.g = static_cast<uint8_t>(c.g * tint.g / 255);
        c.b = static_cast<uint8_t>(c.b * tint.b / 255);
        c.a = static_cast<uint8_t>(c.a * tint.a / 255);
        colors.push_back(c);
    }
    // A mirroring scale turns every triangle inside out; swapping two corners turns it back.
    const bool mirrored = scale.x * scale.y * scale.z < 0.0f;
    const auto& partIndices = part.Indices();
    for (size_t i = 0; i + 2 < partIndices.size(); i += 3) {
        indices.push_back(base + partIndices[i]);
        // The sign of the three scales' product decides: two negative axes amount to a half turn
        // and need no swap, one or three do.
        indices.push_back(base + partIndices[mirrored ? i + 2 : i + 1]);
        indices.push_back(base + partIndices[mirrored ? i + 1 : i + 2]);
    }
    return *this;
}

std::shared_ptr<Mesh> MeshComposer::Finish(const char* name) {
    auto mesh = Kit::MeshFromStreams(name, std::move(vertices), std::move(normals), std::move(uvs), std::move(colors),
                                     std::move(indices));
    // A moved-from vector has no guaranteed content, so clearing is what makes IsEmpty true again
    // and lets the composer start another mesh.
    vertices.clear();
    normals.clear();
    uvs.clear();
    colors.clear();
    indices.clear();
    return mesh;
}

}  // namespace Velmora::Figure
