// Blended (or, with _Additive = 1, added) particles; without a texture a soft round puff.
in vec2 v_UV;
in vec2 v_Corner;
in vec4 v_Color;

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float u_HasMainTex;

out vec4 o_Color;

void main() {
    vec4 color = _Color * v_Color;
    if (u_HasMainTex > 0.5) {
        color *= texture(_MainTex, v_UV);
    } else {
        color.a *= 1.0 - smoothstep(0.25, 0.5, length(v_Corner));
    }
    if (color.a <= 0.002) discard;
    o_Color = color;
}
