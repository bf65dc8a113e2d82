// Shader sources without their #version line: GLProgram puts "330 core" or
// "300 es" in front, with the variant's #defines. Colours arrive as authored
// (display values) and are squared into linear light for lighting; the
// result is encoded back with a square root (gamma 2, close to sRGB and
// cheap). Interface shaders stay in display values, as painted.
#pragma once

namespace GLShaderSource {

// The attribute locations match those GLResources sets up for a mesh: position 0, normal 1, uv 2,
// colour 3. Ambient light blends by the normal's height: straight up takes the sky colour,
// straight down the ground colour, sideways half of each. The rim term is cubed, so it stays near
// the silhouette: 0.18 of the sky colour edge-on, about 0.02 at rim 0.5. With uOrthographic at 1
// the eye direction is the same for every vertex.
inline constexpr const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform vec4 uColor;
uniform vec4 uUVTransform;  // scale in xy, offset in zw
uniform vec3 uEmission;

out vec2 vUV;
out vec4 vColor;
out vec3 vAmbient;  // light that reaches the surface whatever the shadows
out vec3 vAdded;    // rim and emission, added after the surface colour
#ifdef LIT
uniform vec3 uSunDirection;  // towards the sun
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform float uOrthographic;
out vec3 vDirect;   // sunlight, before shadowing
#endif
#ifdef SHADOWS
uniform mat4 uShadowMatrix;      // world to shadow-map texture space
uniform float uShadowNormalOffset;
out vec3 vShadowCoord;
#endif

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    vUV = aUV * uUVTransform.xy + uUVTransform.zw;
    vec4 c = aColor * uColor;
    vColor = vec4(c.rgb * c.rgb, c.a);
    vAdded = uEmission;
#ifdef LIT
    // Low-poly faces are flat and the sun is far: lighting per vertex looks
    // the same as per pixel and costs a software rasteriser far less.
    vDirect = uSunColor * max(dot(n, uSunDirection), 0.0);
    vAmbient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
    vec3 toEye = mix(normalize(uCameraPosition - world.xyz), -uCameraForward, uOrthographic);
    float rim = 1.0 - max(dot(n, toEye), 0.0);
    vAdded += uSkyColor * (rim * rim * rim * 0.18);
#else
    vAmbient = vec3(1.0);
#endif
#ifdef SHADOWS
    // Sampling a little off the surface keeps flat floors free of acne.
    vShadowCoord = (uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0)).xyz;
#endif
    gl_Position = uViewProj * world;
}
)";

// Must be built with the same LIT and SHADOWS defines as the vertex shader, or its inputs have no
// matching outputs. Points outside the shadow map, or at depth 1 and beyond, count as lit. Shadow
// dims only the sunlight: with strength 0.6 and a lookup of 0.25, 1 - 0.6 * 0.75 leaves 55 percent
// of it. Squaring and the final square root cancel when light is 1 and nothing is added, so an
// unlit 0.5 texel under a white tint comes out as 0.5.
inline constexpr const char* kSurfaceFragment = R"(
in vec2 vUV;
in vec4 vColor;
in vec3 vAmbient;
in vec3 vAdded;
#ifdef LIT
in vec3 vDirect;
#endif
#ifdef TEXTURED
uniform sampler2D uMainTex;
#endif
#ifdef SHADOWS
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uShadowStrength;
in vec3 vShadowCoord;

float ShadowTap(vec2 offset) {
    return texture(uShadowMap, vec3(vShadowCoord.xy + offset * uShadowTexel, vShadowCoord.z));
}

float Shadow() {
    if (vShadowCoord.z >= 1.0 || any(lessThan(vShadowCoord.xy, vec2(0.0))) ||
        any(greaterThan(vShadowCoord.xy, vec2(1.0)))) {
        return 1.0;
    }
#if PCF_TAPS == 1
    return ShadowTap(vec2(0.0));
#elif PCF_TAPS == 2
    // Two filtered taps across the diagonal: softer edges for half the cost of four.
    return 0.5 * (ShadowTap(vec2(-0.6, -0.6)) + ShadowTap(vec2(0.6, 0.6)));
#else
    // Four filtered taps spread over a 3x3 block: a soft edge for four lookups.
    return 0.25 * (ShadowTap(vec2(-0.75, -0.75)) + ShadowTap(vec2(0.75, -0.75)) +
                   ShadowTap(vec2(-0.75, 0.75)) + ShadowTap(vec2(0.75, 0.75)));
#endif
}
#endif

layout(location = 0) out vec4 fragColor;

void main() {
    vec4 albedo = vColor;
#ifdef TEXTURED
    vec4 texel = texture(uMainTex, vUV);
    albedo *= vec4(texel.rgb * texel.rgb, texel.a);
#endif
    vec3 light = vAmbient;
#ifdef LIT
#ifdef SHADOWS
    light += vDirect * (1.0 - uShadowStrength * (1.0 - Shadow()));
#else
    light += vDirect;
#endif
#endif
    vec3 color = albedo.rgb * light + vAdded;
    fragColor = vec4(sqrt(color), albedo.a);
}
)";

// Reads only location 0, so a mesh's vertex array works here unchanged. The matrices are applied
// in the same order as in the surface shader.
inline constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0));
}
)";

// The colour is a constant; depth comes from the rasterised position, without this shader writing
// it.
inline constexpr const char* kDepthFragment = R"(
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)";

// Maps positions from 0..uScreenSize to clip space: on an 800 by 600 screen (0, 0) goes to (-1,
// -1) and (400, 300) to the centre, so y grows towards clip-space +1. Locations 1 and 2 are uv and
// colour here, unlike the mesh layout.
inline constexpr const char* kUIVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Plain multiplication, with no squaring or square root. A coverage texture samples as white, so
// it scales only the alpha of the vertex colour.
inline constexpr const char* kUIFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUV) * vColor;
}
)";

}  // namespace GLShaderSource
