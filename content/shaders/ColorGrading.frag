// Colour grading alone (exposure, contrast, saturation: -100 grey, 0 unchanged, 100 twice as
// saturated): the post pass of a camera whose depth of field is off. It is a program of its own
// because the software rasteriser would run the blur of the full pass for every pixel even with
// depth of field switched off.
in vec2 v_UV;

uniform sampler2D u_SceneColor;
uniform float u_Saturation;
uniform float u_PostExposure;
uniform float u_Contrast;

out vec4 o_Color;

void main() {
    vec3 color = texture(u_SceneColor, v_UV).rgb;
    color *= exp2(u_PostExposure);
    color = (color - 0.5) * (1.0 + u_Contrast / 100.0) + 0.5;
    float luminance = dot(color, vec3(0.2126, 0.7152, 0.0722));
    color = mix(vec3(luminance), color, 1.0 + u_Saturation / 100.0);
    o_Color = vec4(clamp(color, 0.0, 1.0), 1.0);
}
