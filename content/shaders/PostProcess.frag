// Depth of field (a disc blur whose radius grows with the distance from the focus plane, from a
// thin-lens circle of confusion on a 24 mm sensor) and colour grading (exposure, contrast,
// saturation: -100 grey, 0 unchanged, 100 twice as saturated).
in vec2 v_UV;

uniform sampler2D u_SceneColor;
uniform sampler2D u_SceneDepth;
uniform vec2 u_TexelSize;
uniform float u_ScreenHeight;
uniform float u_Near;
uniform float u_Far;

uniform float u_DepthOfField;
uniform float u_FocusDistance;  // metres
uniform float u_Aperture;       // f-number
uniform float u_FocalLength;    // millimetres

uniform float u_Saturation;
uniform float u_PostExposure;
uniform float u_Contrast;

out vec4 o_Color;

float Distance(vec2 uv) {
    float z = texture(u_SceneDepth, uv).r * 2.0 - 1.0;
    float a = (u_Far + u_Near) / (u_Far - u_Near);
    float b = -2.0 * u_Far * u_Near / (u_Far - u_Near);
    return b / (z - a);
}

// Blur radius in pixels at a pixel's distance.
float CircleOfConfusion(float distance) {
    float f = u_FocalLength;
    float s = max(u_FocusDistance * 1000.0, f + 1.0);
    float d = max(distance * 1000.0, 1.0);
    float coc = abs(f * f * (d - s) / (max(u_Aperture, 0.1) * d * (s - f)));
    return min(coc / 24.0 * u_ScreenHeight * 0.5, 12.0);
}

vec3 Blurred(vec2 uv) {
    vec3 center = texture(u_SceneColor, uv).rgb;
    float radius = CircleOfConfusion(Distance(uv));
    if (radius < 0.5) return center;
    vec3 sum = center;
    float weight = 1.0;
    // A golden-angle spiral of taps over the disc.
    for (int i = 1; i < 24; ++i) {
        float r = sqrt(float(i) / 23.0) * radius;
        float a = float(i) * 2.39996;
        vec2 tapUV = uv + vec2(cos(a), sin(a)) * r * u_TexelSize;
        // Sharp foreground must not bleed into a blurred background behind it.
        float tapRadius = CircleOfConfusion(Distance(tapUV));
        float w = clamp(tapRadius / max(r, 1e-3), 0.0, 1.0);
        sum += texture(u_SceneColor, tapUV).rgb * w;
        weight += w;
    }
    return sum / weight;
}

void main() {
    vec3 color = u_DepthOfField > 0.5 ? Blurred(v_UV) : texture(u_SceneColor, v_UV).rgb;
    color *= exp2(u_PostExposure);
    color = (color - 0.5) * (1.0 + u_Contrast / 100.0) + 0.5;
    float luminance = dot(color, vec3(0.2126, 0.7152, 0.0722));
    color = mix(vec3(luminance), color, 1.0 + u_Saturation / 100.0);
    o_Color = vec4(clamp(color, 0.0, 1.0), 1.0);
}
