#pragma once

namespace voxtrench {

// GLSL ES 1.00, so that WebGL 1 runs the same programs.

// The stage's lit surfaces. Vertices come already in world space, so that every cell of a cube
// goes in one draw. The light is an ambient term, a soft key light and the wandering spotlight
// with its cone, worked out at the corners (large pictures come finely divided), which keeps the
// per-pixel work to a blend on a software rasteriser; only pictures, with PICTURE defined, read a
// texture. A surface seen from behind is lit as its front, for pictures seen from either side.
// aPaint is the colour of a picture painted across the corners, applied to the light as a
// texture's colour is (white for everything else).
inline constexpr const char* kLitVertexShader = R"(
attribute vec3 aPosition;
attribute vec3 aNormal;
attribute vec2 aUv;
attribute vec4 aColor;
attribute vec3 aEmission;
attribute vec3 aPaint;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform float uAmbient;
uniform vec3 uLightPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform float uConeCos;
varying vec2 vUv;
varying vec4 vColor;
varying vec3 vShine;
void main() {
    vec3 toEye = normalize(uCameraPosition - aPosition);
    vec3 n = normalize(aNormal);
    n = dot(n, toEye) < 0.0 ? -n : n;
    vec3 toLight = normalize(uLightPosition - aPosition);
    float spot = smoothstep(uConeCos, mix(uConeCos, 1.0, 0.35), dot(-toLight, uLightDirection));
    float diffuse = max(dot(n, toLight), 0.0) * spot;
    // A soft key light from the upper left of the camera tells the faces of a cell apart.
    vec3 key = normalize(vec3(-0.45, 0.7, -0.55));
    float fill = 0.5 * max(dot(n, key), 0.0) + 0.25 * (0.5 + 0.5 * dot(n, toEye));
    float shine = pow(max(dot(n, normalize(toLight + toEye)), 0.0), 24.0) * spot * step(0.001, diffuse);
    vec3 lit = aColor.rgb * (uAmbient + fill + 0.55 * diffuse * uLightColor) + aEmission * aColor.rgb;
    // Where the spotlight falls on a bright surface, the excess rolls off instead of burning white.
    vec3 over = max(lit - vec3(0.8), 0.0);
    vUv = aUv;
    vColor = vec4((min(lit, vec3(0.8)) + over / (1.0 + 5.0 * over)) * aPaint, aColor.a);
    vShine = shine * 0.35 * uLightColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kLitFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
varying vec3 vShine;
void main() {
#ifdef PICTURE
    vec4 texel = texture2D(uTexture, vUv);
    gl_FragColor = vec4(vColor.rgb * texel.rgb + vShine, vColor.a * texel.a);
#else
    gl_FragColor = vec4(vColor.rgb + vShine, vColor.a);
#endif
}
)";

// Pictures and text that face the camera, unlit. aGlyph.x is 0 for a picture; for text, whose
// glyphs are distance fields, it is the width of the soft edge in field units, and aGlyph.y how far
// out of the glyph's edge the piece reaches: a rim is the glyph drawn fatter, under the glyph.
inline constexpr const char* kFlatVertexShader = R"(
attribute vec3 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
attribute vec2 aGlyph;
uniform mat4 uViewProjection;
varying vec2 vUv;
varying vec4 vColor;
varying vec2 vGlyph;
void main() {
    vUv = aUv;
    vColor = aColor;
    vGlyph = aGlyph;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kFlatFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
varying vec2 vGlyph;
void main() {
    vec4 texel = texture2D(uTexture, vUv);
    if (vGlyph.x > 0.0) {
        float edge = 0.5 - vGlyph.y;
        float coverage = smoothstep(edge - vGlyph.x, edge + vGlyph.x, texel.a);
        gl_FragColor = vec4(vColor.rgb, vColor.a * coverage);
    } else {
        gl_FragColor = vColor * texel;
    }
}
)";

// The UI. aShape holds a rectangle's half size and corner radius for the rounded outline, or, for
// a distance-field glyph, in w its soft edge and in z how far out of its edge it reaches (a rim). A
// software rasteriser runs every branch of a shader on every pixel, so each kind of piece has its own
// program, made from the fragment shader below with some of GLYPH, PICTURE and ROUNDED defined; a
// rounded rim is always a picture, of a white pixel for a plain fill.
inline constexpr const char* kPanelVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aUv;
attribute vec2 aLocal;
attribute vec4 aColor;
attribute vec4 aShape;
uniform mat4 uProjection;
varying vec2 vUv;
varying vec2 vLocal;
varying vec4 vColor;
varying vec4 vShape;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vColor = aColor;
    vShape = aShape;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

inline constexpr const char* kPanelFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
uniform float uPixel;
varying vec2 vUv;
varying vec2 vLocal;
varying vec4 vColor;
varying vec4 vShape;
void main() {
#ifdef GLYPH
    float edge = 0.5 - vShape.z;
    float glyph = smoothstep(edge - vShape.w, edge + vShape.w, texture2D(uTexture, vUv).a);
    gl_FragColor = vec4(vColor.rgb, vColor.a * glyph);
#else
#ifdef PICTURE
    vec4 color = vColor * texture2D(uTexture, vUv);
#else
    vec4 color = vColor;
#endif
#ifdef ROUNDED
    vec2 corner = abs(vLocal) - (vShape.xy - vec2(vShape.z));
    float outside = length(max(corner, 0.0)) + min(max(corner.x, corner.y), 0.0) - vShape.z;
    color.a *= clamp(0.5 - outside / uPixel, 0.0, 1.0);
#endif
    gl_FragColor = color;
#endif
}
)";

// The lowered-resolution picture stretched over the window, a tile at a time; positions come in
// the picture's pixels.
inline constexpr const char* kBlitVertexShader = R"(
attribute vec2 aPosition;
uniform vec2 uPictureSize;
varying vec2 vUv;
void main() {
    vUv = aPosition / uPictureSize;
    gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kBlitFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUv;
void main() {
    gl_FragColor = texture2D(uTexture, vUv);
}
)";

}  // namespace voxtrench
