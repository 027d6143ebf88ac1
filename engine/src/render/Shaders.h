#pragma once
// GLSL ES 3.00 sources, shared with the phone build.

namespace engine::render::shaders {

inline constexpr int kMaxLights = 4;

// Meshes: lighting per vertex (sun, hemisphere ambient, up to four point or spot
// lights) keeps the software rasteriser fast; fog is linear in the eye distance.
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
uniform int uLightCount;
uniform vec4 uLightPosRange[4];
uniform vec4 uLightColor[4];
uniform vec4 uLightSpot[4];
uniform vec2 uFog;
uniform float uLit;
out vec4 vColor;
out vec2 vUv;
out float vFog;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  gl_Position = uViewProj * world;
  vec3 n = normalize(uNormalMatrix * aNormal);
  vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + uSunColor * max(dot(n, uSunDirection), 0.0);
  for (int i = 0; i < uLightCount; ++i) {
    vec3 d = uLightPosRange[i].xyz - world.xyz;
    float dist = length(d);
    vec3 l = d / max(dist, 0.0001);
    float fall = clamp(1.0 - dist / uLightPosRange[i].w, 0.0, 1.0);
    float cone = uLightSpot[i].w < -1.5 ? 1.0
               : smoothstep(uLightSpot[i].w, mix(uLightSpot[i].w, 1.0, 0.2), dot(-l, uLightSpot[i].xyz));
    light += uLightColor[i].rgb * (max(dot(n, l), 0.0) * fall * fall * cone);
  }
  vColor = aColor * uColor * vec4(mix(vec3(1.0), light, uLit), 1.0);
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  float eye = distance(world.xyz, uCameraPos);
  vFog = uFog.y > uFog.x ? clamp((uFog.y - eye) / (uFog.y - uFog.x), 0.0, 1.0) : 1.0;
}
)";

inline constexpr const char* kLitFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
in vec4 vColor;
in vec2 vUv;
in float vFog;
out vec4 fragColor;
void main() {
  vec4 c = texture(uTexture, vUv) * vColor;
  fragColor = vec4(mix(uFogColor, c.rgb, vFog), c.a);
}
)";

// The sky: one triangle covering the screen at the far plane, shaded from the view direction.
inline constexpr const char* kSkyVertex = R"(#version 300 es
uniform mat4 uInverseViewProj;
uniform vec3 uCameraPos;
out vec3 vDirection;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  gl_Position = vec4(corner, 1.0, 1.0);
  vec4 far = uInverseViewProj * vec4(corner, 1.0, 1.0);
  vDirection = far.xyz / far.w - uCameraPos;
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
