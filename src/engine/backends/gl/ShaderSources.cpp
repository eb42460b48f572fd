/*
 * Holds the GLSL text of the renderer's programs, with vertex and fragment stages sharing one
 * string and picked by defining VERTEX or FRAGMENT. Two of the strings are preludes that go in
 * front of others: the mesh prelude brings the inputs, light and dent used by the lit mesh, the
 * sphere impostor and the planar shadow, while the spot prelude is the whole vertex stage for the
 * soft spot and the shadow layer. The coloured and sprite programs stand alone. None of the
 * strings has a #version line, so one must be put before them, ahead of the stage define.
 */
#include "engine/backends/gl/ShaderSources.h"

namespace engine {

// uLightDirection points away from the light and may have any length but zero; uToViewer is added
// as it is and must be a unit vector. In aSurface, x is the highlight's strength, y its exponent,
// held to at least 1, and z how far the result returns to the unlit colour. aFace is compared
// exactly, so it must be a whole number: 2 picks aWeightsLow.z, and a face outside 0 to 7 is never
// dented. With uDentDepth 0.2, aDent 1 and weight 0.5, x and z shrink to 0.9 of their size in
// model space, before the instance's matrix applies.
const char* const ShaderSources::kMeshPrelude = R"(
uniform vec3 uLightDirection;
uniform vec3 uToViewer;
const vec3 kAmbient = vec3(0.5, 0.52, 0.6);
const vec3 kLight = vec3(0.62, 0.6, 0.55);
// One directional light and ambient on a unit world-space normal.
vec4 Lit(vec3 normal, vec4 color, vec4 surface) {
    vec3 toLight = -normalize(uLightDirection);
    float diffuse = max(dot(normal, toLight), 0.0);
    vec3 halfway = normalize(toLight + uToViewer);
    float highlight = surface.x * pow(max(dot(normal, halfway), 0.0), max(surface.y, 1.0));
    vec3 lit = color.rgb * (kAmbient + kLight * diffuse) + vec3(highlight);
    return vec4(mix(lit, color.rgb, surface.z), color.a);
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

// For an axis scaled by 2, the squared length is 4 and a normal part of 1 becomes 2 * 1/4 = 0.5,
// the inverse scale. The 1e-8 floor prevents division by zero on a flattened axis. The normal
// ignores the dent, so shading doesn't follow it.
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

// The ball's mesh counts as one unit across, so its longest axis halved is the radius: scale 3
// gives 1.5, and uneven scales still draw a round ball. The right, up and viewer vectors must be
// unit length and perpendicular, or the normal isn't unit: at vAt (0.6, 0) it leans 0.8 towards
// the viewer. Depth is written from the sphere's surface, not the flat square, so balls cut into
// other geometry correctly; the formula expects the default 0 to 1 depth range.
const char* const ShaderSources::kSphereImpostor = R"(
#ifdef VERTEX
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vAt;
out vec3 vCentre;
out float vRadius;
out vec4 vColor;
out vec4 vSurface;
void main() {
    mat4 model = Model();
    vCentre = model[3].xyz;
    vRadius = 0.5 * max(length(model[0].xyz), max(length(model[1].xyz), length(model[2].xyz)));
    vAt = aPosition.xy;
    vColor = aColor;
    vSurface = aSurface;
    vec3 corner = (uCameraRight * aPosition.x + uCameraUp * aPosition.y) * vRadius;
    gl_Position = uViewProjection * vec4(vCentre + corner, 1.0);
}
#endif
#ifdef FRAGMENT
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
in vec2 vAt;
in vec3 vCentre;
in float vRadius;
in vec4 vColor;
in vec4 vSurface;
out vec4 fragColor;
void main() {
    float across = dot(vAt, vAt);
    if (across > 1.0) {
        discard;
    }
    // The sphere seen along the view: its front point under this pixel.
    vec3 normal = uCameraRight * vAt.x + uCameraUp * vAt.y + uToViewer * sqrt(1.0 - across);
    fragColor = Lit(normal, vColor, vSurface);
    vec4 clip = uViewProjection * vec4(vCentre + normal * vRadius, 1.0);
    gl_FragDepth = 0.5 + 0.5 * clip.z / clip.w;
}
#endif
)";

// The light must point downwards, since its y divides the height: a vertex at height 2 under light
// (0.6, -0.8, 0) slides 2 / 0.8 * 0.6 = 1.5 along x. Vertices below the ground count as height 0
// and don't slide.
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

// The two axes set the plane the spot lies in, so one program serves both ground and camera-facing
// spots. vAt stays in corner units, where length 1 is the radius whatever the spot's size.
const char* const ShaderSources::kSpotPrelude = R"(
#ifdef VERTEX
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreRadius;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uAxisA;
uniform vec3 uAxisB;
out vec2 vAt;
out vec4 vColor;
void main() {
    vAt = aCorner;
    vColor = aColor;
    vec3 world = aCentreRadius.xyz + (uAxisA * aCorner.x + uAxisB * aCorner.y) * aCentreRadius.w;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
#endif
)";

// With uSoftness 0.4 a spot is solid out to 0.6 of its radius, half covered at 0.8 and gone at 1.
// The softness must be above 0, as smoothstep needs two distinct edges. Pixels outside the circle
// are still written with alpha 0, so blending must be on.
const char* const ShaderSources::kSpot = R"(
#ifdef FRAGMENT
uniform float uSoftness;
in vec2 vAt;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float coverage = 1.0 - smoothstep(1.0 - uSoftness, 1.0, length(vAt));
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
#endif
)";

// The layer is looked up by screen position, so it must be drawn with the same view as the frame,
// and uPixel must be one over the target's size in pixels. Light 1 leaves the ground untouched;
// 0.7 lays the colour on with alpha 0.3.
const char* const ShaderSources::kShadowLayer = R"(
#ifdef FRAGMENT
uniform sampler2D uLight;
uniform vec2 uPixel;
in vec2 vAt;
in vec4 vColor;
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

const char* const ShaderSources::kSprite = R"(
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
uniform sampler2D uAtlas;
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
out vec4 fragColor;
void main() {
    if (vShape.x > 0.5) {
        // A rounded rectangle: distance in pixels from its edge.
        vec2 q = abs(vUv) - vShape.yz + vec2(vShape.w);
        float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.w;
        fragColor = vec4(vColor.rgb, vColor.a * clamp(0.5 - outside, 0.0, 1.0));
        return;
    }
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

}  // namespace engine
