// Horizon colour at eye level, blending to the zenith colour above and the ground colour below.
in vec3 v_Direction;

uniform vec4 _SkyColor;
uniform vec4 _HorizonColor;
uniform vec4 _GroundColor;

out vec4 o_Color;

void main() {
    float h = normalize(v_Direction).y;
    vec3 color;
    if (h >= 0.0) {
        float t = 1.0 - pow(1.0 - h, 4.0);
        color = mix(_HorizonColor.rgb, _SkyColor.rgb, t);
    } else {
        color = mix(_HorizonColor.rgb, _GroundColor.rgb, smoothstep(0.0, 0.08, -h));
    }
    o_Color = vec4(color, 1.0);
}
