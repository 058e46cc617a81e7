in vec3 v_WorldPosition;
in vec2 v_UV;

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float u_HasMainTex;
uniform vec3 u_CameraPosition;
uniform vec4 u_FogColor;
uniform float u_FogDensity;

out vec4 o_Color;

void main() {
    vec4 color = _Color;
    if (u_HasMainTex > 0.5) color *= texture(_MainTex, v_UV);
    if (u_FogDensity > 0.0) {
        float d = length(v_WorldPosition - u_CameraPosition) * u_FogDensity;
        color.rgb = mix(u_FogColor.rgb, color.rgb, exp(-d * d));
    }
    o_Color = color;
}
