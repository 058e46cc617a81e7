// Forward lighting: ambient, up to 16 lights (directional, point, spot), the sun's shadow map,
// Blinn-Phong highlights scaled by _Glossiness, exponential squared fog. Directional lights light
// every surface; of the point and spot lights only those the CPU found reaching this draw.
in vec3 v_WorldPosition;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_ShadowPosition;

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float u_HasMainTex;
uniform float _Glossiness;
// Metres per texture repeat, mapped from world position along the surface's main axis; 0 uses
// the mesh's own UVs.
uniform float _WorldUV;

uniform vec3 u_CameraPosition;
uniform vec4 u_Ambient;
uniform int u_DirectionalCount;          // the first lights of the arrays
// The lamps (point and spot lights) that reach this draw's instances: how many, then their
// indices into the arrays, four bits each (lamps 0-7, then 8-15).
uniform uvec3 u_Lamps;
uniform vec4 u_LightPositionType[16];   // xyz position, w type (0 spot, 1 directional, 2 point)
uniform vec4 u_LightDirectionRange[16]; // xyz direction the light shines to, w range
uniform vec4 u_LightColorSpot[16];      // rgb colour times intensity, w cosine of half the cone

uniform sampler2DShadow u_ShadowMap;
uniform int u_ShadowLight;
uniform float u_ShadowSoft;
uniform float u_ShadowTexel;
uniform float u_ReceiveShadows;

uniform vec4 u_FogColor;
uniform float u_FogDensity;

out vec4 o_Color;

vec2 SurfaceUV(vec3 n) {
    if (_WorldUV <= 0.0) return v_UV;
    vec3 a = abs(n);
    vec3 p = v_WorldPosition / _WorldUV;
    if (a.y >= a.x && a.y >= a.z) return p.xz;
    if (a.x >= a.z) return p.zy;
    return p.xy;
}

float Shadow(vec3 n, vec3 toLight) {
    if (u_ReceiveShadows < 0.5) return 1.0;
    vec3 p = v_ShadowPosition.xyz / v_ShadowPosition.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = 0.0015 + 0.003 * (1.0 - clamp(dot(n, toLight), 0.0, 1.0));
    float depth = p.z - bias;
    if (u_ShadowSoft < 0.5) return texture(u_ShadowMap, vec3(p.xy, depth));
    float sum = 0.0;
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            sum += texture(u_ShadowMap, vec3(p.xy + vec2(float(x), float(y)) * u_ShadowTexel * 1.5, depth));
        }
    }
    return sum / 9.0;
}

// One light's diffuse and Blinn-Phong share. The highlight's power curve x^s is Schlick's rational
// stand-in x / (s - s x + x): the same peak and width to the eye, without the exponential and
// logarithm a power costs the software rasteriser for every light and pixel.
void AddLight(vec3 color, vec3 toLight, float attenuation, vec3 n, vec3 toCamera, float shininess,
              inout vec3 diffuse, inout vec3 specular) {
    float lambert = max(dot(n, toLight), 0.0) * attenuation;
    diffuse += color * lambert;
    vec3 h = normalize(toLight + toCamera);
    float x = max(dot(n, h), 0.0);
    float highlight = x / (shininess - shininess * x + x);
    specular += color * (highlight * _Glossiness * step(1e-4, lambert) * attenuation);
}

void main() {
    vec3 n = normalize(v_Normal);
    vec4 albedo = _Color;
    if (u_HasMainTex > 0.5) albedo *= texture(_MainTex, SurfaceUV(n));
    vec3 toCamera = normalize(u_CameraPosition - v_WorldPosition);
    float shininess = mix(4.0, 128.0, clamp(_Glossiness, 0.0, 1.0));
    vec3 diffuse = u_Ambient.rgb;
    vec3 specular = vec3(0.0);
    // The software rasteriser runs both sides of a branch, so the loop bodies are kept branch-free
    // and the shadow lookup is made once, outside them. A loop does stop once every pixel of a
    // block is done, and all pixels of one draw share its lamp count.
    float sunShadow = 1.0;
    if (u_ShadowLight >= 0) sunShadow = Shadow(n, -u_LightDirectionRange[u_ShadowLight].xyz);
    for (int i = 0; i < 16; ++i) {
        if (i >= u_DirectionalCount) break;
        float attenuation = i == u_ShadowLight ? sunShadow : 1.0;
        AddLight(u_LightColorSpot[i].rgb, -u_LightDirectionRange[i].xyz, attenuation, n, toCamera, shininess,
                 diffuse, specular);
    }
    int lampCount = int(u_Lamps.x);
    for (int k = 0; k < 16; ++k) {
        if (k >= lampCount) break;
        uint word = k < 8 ? u_Lamps.y : u_Lamps.z;
        int i = int((word >> uint(4 * (k & 7))) & 15u);
        vec4 pt = u_LightPositionType[i];
        vec4 dr = u_LightDirectionRange[i];
        vec4 cs = u_LightColorSpot[i];
        vec3 offset = pt.xyz - v_WorldPosition;
        float d2 = dot(offset, offset);
        vec3 toLight = offset * inversesqrt(max(d2, 1e-8));
        float f = clamp(1.0 - d2 / (dr.w * dr.w), 0.0, 1.0);
        float cone = pt.w < 0.5 ? smoothstep(cs.w, mix(cs.w, 1.0, 0.2), dot(-toLight, dr.xyz)) : 1.0;
        AddLight(cs.rgb, toLight, f * f * cone, n, toCamera, shininess, diffuse, specular);
    }
    vec3 color = albedo.rgb * diffuse + specular;
    if (u_FogDensity > 0.0) {
        float d = length(v_WorldPosition - u_CameraPosition) * u_FogDensity;
        color = mix(u_FogColor.rgb, color, exp(-d * d));
    }
    o_Color = vec4(color, albedo.a);
}
