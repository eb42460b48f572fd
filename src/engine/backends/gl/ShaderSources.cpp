/*
 * Holds the GLSL text of the GL renderer's techniques, each with its two stages kept apart by the
 * VERTEX and FRAGMENT blocks. The preludes come first in a compiled program: the mesh prelude
 * supplies Model, WorldPosition, Shade and Lit to the lit, impostor and planar shadow sources,
 * while the spot and sprite preludes hold the whole vertex stage, so their techniques add only a
 * fragment main. The colored source stands alone. Attribute locations must match the vertex arrays
 * bound for drawing, and outputs must agree with the next stage's inputs in name, type and
 * flatness.
 */
#include "engine/backends/gl/ShaderSources.h"

namespace engine {

const char* const ShaderSources::kMeshPrelude = R"(
uniform vec3 uLightDirection;
uniform vec3 uToLight;
uniform vec3 uHalfway;  // between the light and the viewer
const vec3 kAmbient = vec3(0.5, 0.52, 0.6);
const vec3 kLight = vec3(0.62, 0.6, 0.55);
// One directional light and ambient, from the cosines of a unit normal's angles
// to the light and to the halfway direction.
vec4 Shade(float toLight, float toHalfway, vec4 color, vec4 surface) {
    float diffuse = max(toLight, 0.0);
    float highlight = surface.x * pow(max(toHalfway, 0.0), max(surface.y, 1.0));
    vec3 lit = color.rgb * (kAmbient + kLight * diffuse) + vec3(highlight);
    return vec4(mix(lit, color.rgb, surface.z), color.a);
}
// The same on a unit world-space normal.
vec4 Lit(vec3 normal, vec4 color, vec4 surface) {
    return Shade(dot(normal, uToLight), dot(normal, uHalfway), color, surface);
}
#ifdef VERTEX
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aFace;
layout(location = 3) in float aDent;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aColor;
layout(location = 9) in vec4 aSurface;
layout(location = 10) in vec4 aWeightsLow;
layout(location = 11) in vec4 aWeightsHigh;
uniform mat4 uViewProjection;
uniform float uDentDepth;
mat4 Model() {
    return mat4(aModel0, aModel1, aModel2, aModel3);
}
// The vertex in world space, its face pulled in by that face's weight.
vec4 WorldPosition() {
    float weight = dot(vec4(equal(vec4(aFace), vec4(0.0, 1.0, 2.0, 3.0))), aWeightsLow) +
                   dot(vec4(equal(vec4(aFace), vec4(4.0, 5.0, 6.0, 7.0))), aWeightsHigh);
    vec3 position = aPosition;
    position.xz *= 1.0 - uDentDepth * aDent * weight;
    return Model() * vec4(position, 1.0);
}
#endif
)";

// An x axis scaled by 2 divides the normal's x by 4 and then multiplies it by 2, leaving the half
// that the inverse transpose gives. The 1e-8 floor prevents a division by zero on a flattened
// axis. The normal ignores face dents; only the position follows them.
const char* const ShaderSources::kLitMesh = R"(
#ifdef VERTEX
out vec4 vColor;
void main() {
    // Models turn and scale without shear: dividing by the squared scale of each
    // axis gives the normal what the inverse transpose would, far cheaper.
    mat3 turn = mat3(Model());
    vec3 squared = vec3(dot(turn[0], turn[0]), dot(turn[1], turn[1]), dot(turn[2], turn[2]));
    vec3 normal = normalize(turn * (aNormal / max(squared, vec3(1e-8))));
    // Lit per vertex: small pieces on a phone-sized screen, and software GL
    // shades each pixel once with no further work.
    vColor = Lit(normal, aColor, aSurface);
    gl_Position = uViewProjection * WorldPosition();
}
#endif
#ifdef FRAGMENT
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
#endif
)";

// The radius is half the longest model axis, so a scale of 2 gives radius 1. At vAt (0.6, 0) the
// bulge is sqrt(1 - 0.36) = 0.8, and the depth moves 0.8 of vDepthReach toward the viewer. The
// reach is transformed with w = 0, as a direction, so the camera's translation stays out of it.
// Division by w must wait for the fragment stage, since only the undivided values are linear. The
// last line assumes the default 0 to 1 depth range.
const char* const ShaderSources::kSphereImpostor = R"(
// The sphere's front point under a pixel is worked out in the camera's frame
// (right, up, toward the viewer), where its normal is (at, bulge): the pixel
// shades with two dot products, and its depth moves from the square's by the
// bulge along a direction fixed per ball.
#ifdef VERTEX
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uToViewer;
out vec2 vAt;
out vec2 vDepth;
flat out vec2 vDepthReach;
flat out vec4 vColor;
flat out vec4 vSurface;
void main() {
    mat4 model = Model();
    vec3 centre = model[3].xyz;
    float radius = 0.5 * max(length(model[0].xyz), max(length(model[1].xyz), length(model[2].xyz)));
    vAt = aPosition.xy;
    vColor = aColor;
    vSurface = aSurface;
    vec3 corner = (uCameraRight * aPosition.x + uCameraUp * aPosition.y) * radius;
    gl_Position = uViewProjection * vec4(centre + corner, 1.0);
    // Clip z and w are linear in the world: interpolated, they are the square's own.
    vDepth = gl_Position.zw;
    vDepthReach = (uViewProjection * vec4(uToViewer * radius, 0.0)).zw;
}
#endif
#ifdef FRAGMENT
uniform vec3 uToLightSeen;
uniform vec3 uHalfwaySeen;
in vec2 vAt;
in vec2 vDepth;
flat in vec2 vDepthReach;
flat in vec4 vColor;
flat in vec4 vSurface;
out vec4 fragColor;
void main() {
    float across = dot(vAt, vAt);
    if (across > 1.0) {
        discard;
    }
    vec3 normal = vec3(vAt, sqrt(1.0 - across));
    fragColor = Shade(dot(normal, uToLightSeen), dot(normal, uHalfwaySeen), vColor, vSurface);
    vec2 depth = vDepth + normal.z * vDepthReach;
    gl_FragDepth = 0.5 + 0.5 * depth.x / depth.y;
}
#endif
)";

// The light must point downward, or the division by -light.y fails or slides the wrong way. For
// light (0.6, -0.8, 0) a vertex at height 4 travels 4 / 0.8 = 5 and lands 3 further along x.
// Vertices below the ground are not slid at all.
const char* const ShaderSources::kPlanarShadow = R"(
#ifdef VERTEX
uniform float uGroundLift;
void main() {
    vec4 world = WorldPosition();
    vec3 light = normalize(uLightDirection);
    // Slide along the light down to the ground.
    world.xz += light.xz * (max(world.y, 0.0) / -light.y);
    world.y = uGroundLift;
    gl_Position = uViewProjection * world;
}
#endif
#ifdef FRAGMENT
uniform vec4 uShade;
out vec4 fragColor;
void main() {
    fragColor = uShade;
}
#endif
)";

// Corners run along the two axes in units of the radius, so vAt has length 1 on the spot's rim
// whatever its size. The colour is flat because all corners of an instance share it.
const char* const ShaderSources::kSpotPrelude = R"(
#ifdef VERTEX
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreRadius;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uAxisA;
uniform vec3 uAxisB;
out vec2 vAt;
flat out vec4 vColor;
void main() {
    vAt = aCorner;
    vColor = aColor;
    vec3 world = aCentreRadius.xyz + (uAxisA * aCorner.x + uAxisB * aCorner.y) * aCentreRadius.w;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
#endif
)";

// With softness 0.5 the spot is full up to half its radius, half covered at 0.75 and gone at 1.
// Softness must stay above 0, since smoothstep is undefined when its edges meet.
const char* const ShaderSources::kSpot = R"(
#ifdef FRAGMENT
uniform float uSoftness;
in vec2 vAt;
flat in vec4 vColor;
out vec4 fragColor;
void main() {
    float coverage = 1.0 - smoothstep(1.0 - uSoftness, 1.0, length(vAt));
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
#endif
)";

// The layer is looked up by screen position, not by vAt, so uPixel must be one over the target's
// size and the layer must show the same view. A light of 0.7 gives the shadow an alpha of 0.3.
const char* const ShaderSources::kShadowLayer = R"(
#ifdef FRAGMENT
uniform sampler2D uLight;
uniform vec2 uPixel;
in vec2 vAt;
flat in vec4 vColor;
out vec4 fragColor;
void main() {
    // The layer holds how much light the shadows let through at this pixel.
    float light = texture(uLight, gl_FragCoord.xy * uPixel).r;
    fragColor = vec4(vColor.rgb, 1.0 - light);
}
#endif
)";

const char* const ShaderSources::kColored = R"(
#ifdef VERTEX
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
#endif
#ifdef FRAGMENT
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
#endif
)";

// Each technique reads aShape its own way: glyphs take a rim width from y, panels take half sizes
// from y and z and a corner radius from w.
const char* const ShaderSources::kSpritePrelude = R"(
#ifdef VERTEX
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
out vec4 fragColor;
#endif
)";

// The glyph's edge lies where the field is 0.5, and a rim of 0.2 moves the outer edge out to 0.3.
// The floor on blur keeps the smoothstep edges apart where the field is flat.
const char* const ShaderSources::kGlyph = R"(
#ifdef FRAGMENT
uniform sampler2D uAtlas;
void main() {
    float field = texture(uAtlas, vUv).r;
    float blur = max(fwidth(field) * 0.7, 0.001);
    float fill = smoothstep(0.5 - blur, 0.5 + blur, field);
    if (vShape.y > 0.0) {
        // A dark rim around the glyph keeps it readable on any colour.
        float rim = smoothstep(0.5 - vShape.y - blur, 0.5 - vShape.y + blur, field);
        fragColor = vec4(mix(vColor.rgb * 0.2, vColor.rgb, fill), vColor.a * rim);
        return;
    }
    fragColor = vec4(vColor.rgb, vColor.a * fill);
}
#endif
)";

// vUv is measured from the panel's centre. For half sizes 50 by 20 and radius 8, the point (50, 0)
// gives q = (8, -12) and a distance of 0, so alpha is halved there; half a pixel further in it is
// full.
const char* const ShaderSources::kPanel = R"(
#ifdef FRAGMENT
void main() {
    // A rounded rectangle: distance in pixels from its edge.
    vec2 q = abs(vUv) - vShape.yz + vec2(vShape.w);
    float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.w;
    fragColor = vec4(vColor.rgb, vColor.a * clamp(0.5 - outside, 0.0, 1.0));
}
#endif
)";

}  // namespace engine
