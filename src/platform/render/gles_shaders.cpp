/*
 * GLSL ES 3.00 sources for drawing meshes and the interface. The mesh vertex stage feeds both the
 * lit and the unlit fragment stage, while the interface has a pair of its own. Stages meet by the
 * names and types of their in and out variables, so a change to one side must be made on the
 * other. Each string opens with its version line straight after the parenthesis, because GLSL ES
 * 3.00 accepts nothing before it, not even a newline.
 */
#include "platform/render/gles_shaders.h"

namespace Platform::GlesShaders {

// Emission is attribute 4 here but buffer 5 in the device's mesh slot, where 4 holds the indices.
// uMainTexST scales by xy, then offsets by zw: uv (0.5, 0.5) with (2, 2, 0.25, 0) becomes (1.25,
// 1.0).
const char* const MESH_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aEmission;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uMainTexST;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
void main() {
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uMainTexST.xy + uMainTexST.zw;
    vColor = aColor;
    vEmission = aEmission.rgb;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

// Interpolation can shorten the normal, so it is normalized per pixel. uLightDirection is not, and
// must arrive at unit length, pointing the way the light travels: (0, -1, 0) gives an upward
// normal a facing of 1. Glow is added after lighting, so it shows in the dark too.
const char* const LIT_FRAGMENT = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec4 base = uColor * texture(uMainTex, vUv) * vColor;
    vec3 n = normalize(vNormal);
    // Lambert: full light facing the sun, none facing away; ambient keeps the far side readable.
    float facing = max(dot(n, -uLightDirection), 0.0);
    // A combined mesh brings each part's glow as a vertex stream; other meshes read black there.
    vec3 lit = base.rgb * (uAmbient + uLightColor * facing) + uEmission + vEmission;
    fragColor = vec4(lit, base.a);
}
)";

// The vertex stage's vEmission may go undeclared here, but reading an input that stage does not
// declare would fail to link.
const char* const UNLIT_FRAGMENT = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    fragColor = uColor * texture(uMainTex, vUv) * vColor;
}
)";

// Positions are in pixels with y = 0 at the bottom of clip space: x = 400 on an 800-wide screen
// lands at 0. aRect carries the offset from the shape's centre in xy, which must interpolate, and
// its half size in zw; a zero half size skips the shape. aCorner is radius, then softness. With
// half size (50, 20) and radius 8, offset (50, 0) has distance 0, hence half coverage.
const char* const UI_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aRect;
layout(location = 4) in vec2 aCorner;
layout(location = 5) in float aTextured;
uniform vec2 uScreenSize;
out vec4 vColor;
out vec2 vUv;
out vec4 vRect;
out vec2 vCorner;
flat out float vTextured;
void main() {
    vColor = aColor;
    vTextured = aTextured;
    vUv = aUv;
    vRect = aRect;
    vCorner = aCorner;
    gl_Position = vec4(aPosition.xy / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Colour x texture x shape. The shape is a rounded rectangle measured as a signed distance in
// pixels (negative inside), so edges stay smooth at any size and a softness turns it into a shadow.
const char* const UI_FRAGMENT = R"(#version 300 es
precision highp float;
in vec4 vColor;
in vec2 vUv;
in vec4 vRect;
in vec2 vCorner;
flat in float vTextured;
uniform sampler2D uTexture;
out vec4 fragColor;
float RoundedRectDistance(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + vec2(radius);
    return min(max(q.x, q.y), 0.0) + length(max(q, 0.0)) - radius;
}
void main() {
    // Sampled outside the branch: derivatives for filtering are only defined in uniform control flow.
    vec4 sampled = texture(uTexture, vUv);
    vec4 color = vTextured > 0.5 ? vColor * sampled : vColor;
    if (vRect.z > 0.0 || vRect.w > 0.0) {
        float radius = clamp(vCorner.x, 0.0, min(vRect.z, vRect.w));
        float d = RoundedRectDistance(vRect.xy, vRect.zw, radius);
        float softness = max(vCorner.y, 0.0);
        // A one-pixel ramp across the edge is the anti-aliasing; a softness widens it into a blur.
        float coverage = softness > 0.0 ? 1.0 - smoothstep(-0.5 * softness, 0.5 * softness, d)
                                        : clamp(0.5 - d, 0.0, 1.0);
        color.a *= coverage;
    }
    fragColor = color;
}
)";

}  // namespace Platform::GlesShaders
