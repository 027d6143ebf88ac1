#pragma once
// GLSL ES 3.00 sources, shared with the phone build.

namespace engine::render::shaders {

inline constexpr int kMaxLights = 4;

// Meshes: the sun and the hemisphere ambient are lit per vertex, which keeps the software
// rasteriser fast; the few point and spot lights (headlights, lamps) per pixel, so that
// their pools of light show on coarse geometry. Fog is linear in the eye distance.
inline constexpr const char* kLitVertex = R"(#version 300 es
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
uniform vec2 uFog;
uniform float uLit;
out vec4 vColor;
out vec3 vLight;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out float vFog;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  gl_Position = uViewProj * world;
  vec3 n = normalize(uNormalMatrix * aNormal);
  vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + uSunColor * max(dot(n, uSunDirection), 0.0);
  vLight = mix(vec3(1.0), light, uLit);
  vColor = aColor * uColor;
  vWorld = world.xyz;
  vNormal = n;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  float eye = distance(world.xyz, uCameraPos);
  vFog = uFog.y > uFog.x ? clamp((uFog.y - eye) / (uFog.y - uFog.x), 0.0, 1.0) : 1.0;
}
)";

inline constexpr const char* kLitFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
uniform int uLightCount;
uniform highp vec4 uLightPosRange[4];
uniform vec4 uLightColor[4];
uniform vec4 uLightSpot[4];
in vec4 vColor;
in vec3 vLight;
in highp vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in float vFog;
out vec4 fragColor;
void main() {
  vec3 light = vLight;
  vec3 n = normalize(vNormal);
  for (int i = 0; i < uLightCount; ++i) {
    highp vec3 d = uLightPosRange[i].xyz - vWorld;
    float dist = length(d);
    vec3 l = d / max(dist, 0.0001);
    float fall = clamp(1.0 - dist / uLightPosRange[i].w, 0.0, 1.0);
    float cone = uLightSpot[i].w < -1.5 ? 1.0
               : smoothstep(uLightSpot[i].w, mix(uLightSpot[i].w, 1.0, 0.2), dot(-l, uLightSpot[i].xyz));
    light += uLightColor[i].rgb * (max(dot(n, l), 0.0) * fall * fall * cone);
  }
  vec4 c = texture(uTexture, vUv) * vColor * vec4(light, 1.0);
  fragColor = vec4(mix(uFogColor, c.rgb, vFog), c.a);
}
)";

// The sky: one triangle covering the screen at the far plane, shaded from the view direction.
inline constexpr const char* kSkyVertex = R"(#version 300 es
uniform vec3 uForward;
uniform vec3 uRight;  // scaled to the half-width of the view at unit distance
uniform vec3 uUp;     // scaled to the half-height
out vec3 vDirection;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  gl_Position = vec4(corner, 1.0, 1.0);
  vDirection = uForward + corner.x * uRight + corner.y * uUp;
}
)";

inline constexpr const char* kSkyFragment = R"(#version 300 es
precision mediump float;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
in vec3 vDirection;
out vec4 fragColor;
void main() {
  vec3 d = normalize(vDirection);
  vec3 sky = d.y > 0.0 ? mix(uHorizon, uTop, pow(d.y, 0.55)) : mix(uHorizon, uGround, clamp(-d.y * 6.0, 0.0, 1.0));
  float sun = max(dot(d, uSunDirection), 0.0);
  sky += uSunColor * (pow(sun, 600.0) * 2.0 + pow(sun, 10.0) * 0.12);
  fragColor = vec4(sky, 1.0);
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
