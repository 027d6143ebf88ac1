#pragma once
// GLSL ES 3.00 sources, shared with the phone build.

namespace engine::render::shaders {

inline constexpr int kMaxLights = 4;

// Meshes, lit per vertex: the sun, the hemisphere ambient and up to four point or spot
// lights (headlights, lamps). A software rasteriser pays for every shaded pixel, so the
// fragments only interpolate; fog is linear in the eye distance. Compiled in four variants:
// with and without a texture, so an untextured mesh shades each pixel with one colour; and
// with and without the light loop, which a software vertex stage runs at least once even
// for no lights, at a cost greater than the rest of the shader.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform vec4 uUvTransform;
uniform vec3 uCameraPos;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform float uLit;
uniform int uLightCount;
uniform vec4 uLightPosRange[4];
uniform vec4 uLightColor[4];
uniform vec4 uLightSpot[4];
out vec4 vColor;
#if TEXTURED
out vec2 vUv;
out float vFog;
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  gl_Position = uViewProj * world;
  vec3 n = normalize(uNormalMatrix * aNormal);
  vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + uSunColor * max(dot(n, uSunDirection), 0.0);
#if LIGHTS
  for (int i = 0; i < uLightCount; ++i) {
    vec3 d = uLightPosRange[i].xyz - world.xyz;
    float dist = length(d);
    vec3 l = d / max(dist, 0.0001);
    float fall = clamp(1.0 - dist / uLightPosRange[i].w, 0.0, 1.0);
    float cone = uLightSpot[i].w < -1.5 ? 1.0
               : smoothstep(uLightSpot[i].w, mix(uLightSpot[i].w, 1.0, 0.2), dot(-l, uLightSpot[i].xyz));
    // Wrapped: a lamp or headlight also lights what it grazes, as the haze round it would.
    light += uLightColor[i].rgb * ((0.4 + 0.6 * max(dot(n, l), 0.0)) * fall * fall * cone);
  }
#endif
  vColor = aColor * uColor;
  vColor.rgb *= mix(vec3(1.0), light, uLit);
  float eye = distance(world.xyz, uCameraPos);
  float fog = uFog.y > uFog.x ? clamp((uFog.y - eye) / (uFog.y - uFog.x), 0.0, 1.0) : 1.0;
#if TEXTURED
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vFog = fog;
#else
  vColor.rgb = mix(uFogColor, vColor.rgb, fog);
#endif
}
)";

inline constexpr const char* kLitFragment = R"(
precision mediump float;
uniform sampler2D uTexture;
uniform highp vec3 uFogColor;  // shared with the vertex stage, which is highp
in vec4 vColor;
#if TEXTURED
in vec2 vUv;
in float vFog;
#endif
out vec4 fragColor;
void main() {
#if TEXTURED
  vec4 c = vColor * texture(uTexture, vUv);
  fragColor = vec4(mix(uFogColor, c.rgb, vFog), c.a);
#else
  fragColor = vColor;
#endif
}
)";

// The defines of the lit variants, indexed by (textured ? 1 : 0) + (lights ? 2 : 0).
inline constexpr const char* kLitVariants[4] = {
    "#version 300 es\n#define TEXTURED 0\n#define LIGHTS 0\n", "#version 300 es\n#define TEXTURED 1\n#define LIGHTS 0\n",
    "#version 300 es\n#define TEXTURED 0\n#define LIGHTS 1\n", "#version 300 es\n#define TEXTURED 1\n#define LIGHTS 1\n"};

// The sky: a coarse grid at the far plane, each vertex coloured from its view direction, so
// the fragments only interpolate. It has two bands of rows that meet at the horizon, with
// vertices of their own there, as the colour may step: the air above, and below a flat
// ground uGroundFog.x under the eye, seen through the fog as a mesh of that ground would
// be. Below the band the view shows the ground's plain colour, which the clear paints for
// free. The rows' heights come from uRowY, placed where the gradient and the fog need them.
inline constexpr int kSkyGroundRows = 6, kSkyAirRows = 6, kSkyColumns = 8;
// The sun's glow: a tight halo and a wide one, each weight * cos^power of the angle from the sun.
struct SunHalo {
  float power, weight;
};
inline constexpr SunHalo kSunHalos[2] = {{24.0f, 0.35f}, {6.0f, 0.12f}};
inline constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec3 aPosition;  // x over -1..1, the row's index, 1 in the ground's band
uniform float uRowY[ROWS];
uniform vec3 uForward;
uniform vec3 uRight;  // scaled to the half-width of the view at unit distance
uniform vec3 uUp;     // scaled to the half-height
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uFogColor;
uniform vec3 uGroundFog;  // the eye's height over the ground, fog start and end (end <= start: no fog)
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec4 uHalos;  // power and weight of each halo
out vec3 vColor;
void main() {
  vec2 p = vec2(aPosition.x, uRowY[int(aPosition.y + 0.5)]);
  gl_Position = vec4(p, 1.0, 1.0);
  vec3 d = normalize(uForward + p.x * uRight + p.y * uUp);
  float sun = max(dot(d, uSunDirection), 0.0);
  vec3 glow = uSunColor * (pow(sun, uHalos.x) * uHalos.y + pow(sun, uHalos.z) * uHalos.w);
  if (aPosition.z < 0.5) {
    vColor = mix(uHorizon, uTop, pow(max(d.y, 0.0), 0.55)) + glow;
  } else {
    // The glow is the air's: it fades where the ground shows through.
    float distance = uGroundFog.x / max(-d.y, 1e-6);
    float clear = uGroundFog.z > uGroundFog.y
        ? clamp((uGroundFog.z - distance) / (uGroundFog.z - uGroundFog.y), 0.0, 1.0) : 1.0;
    vColor = mix(uFogColor + glow, uGround, clear);
  }
}
)";

inline constexpr const char* kSkyFragment = R"(#version 300 es
precision mediump float;
in vec3 vColor;
out vec4 fragColor;
void main() {
  fragColor = vec4(vColor, 1.0);
}
)";

// Textured, coloured triangles without lighting: screen UI, sprites and 3D text.
inline constexpr const char* kQuadVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uMatrix;
out vec4 vColor;
out vec2 vUv;
void main() {
  gl_Position = uMatrix * vec4(aPosition, 1.0);
  vColor = aColor;
  vUv = aUv;
}
)";

// Flat-coloured quads (UI panels and bars): most of the screen's UI pixels, which need no
// texture lookup.
inline constexpr const char* kPlainQuadFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

inline constexpr const char* kQuadFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec4 vColor;
in vec2 vUv;
out vec4 fragColor;
void main() {
  fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace engine::render::shaders
