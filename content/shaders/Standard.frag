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
// The lamps (point and spot lights) that reach this draw's instances: how many, their indices
// into the arrays, four bits each (lamps 0-7, then 8-15), and how many of the first are spot lights.
uniform uvec4 u_Lamps;
uniform vec4 u_LightPositionType[16];   // xyz position, w type (0 spot, 1 directional, 2 point)
uniform vec4 u_LightDirectionRange[16]; // xyz direction the light shines to, w 1 / range squared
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
    // The centre tap, then for soft shadows the eight around it. Both sides of a branch would be
    // run, and a loop of a fixed count is unrolled, so the ring is a loop whose count comes from a
    // uniform: hard shadows skip it outright.
    float sum = texture(u_ShadowMap, vec3(p.xy, depth));
    int ring = u_ShadowSoft < 0.5 ? 0 : 8;
    for (int k = 0; k < ring; ++k) {
        int j = k < 4 ? k : k + 1;  // the 3 x 3 block less its centre
        vec2 offset = vec2(float(j % 3 - 1), float(j / 3 - 1));
        sum += texture(u_ShadowMap, vec3(p.xy + offset * u_ShadowTexel * 1.5, depth));
    }
    return sum / float(1 + ring);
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

// The array index of the draw's k-th lamp.
int LampIndex(int k) {
    uint word = k < 8 ? u_Lamps.y : u_Lamps.z;
    return int((word >> uint(4 * (k & 7))) & 15u);
}

// Lamp i's falloff here, (1 - d^2 / range^2)^2, and the direction to it.
float LampFalloff(int i, out vec3 toLight) {
    vec3 offset = u_LightPositionType[i].xyz - v_WorldPosition;
    float d2 = dot(offset, offset);
    toLight = offset * inversesqrt(max(d2, 1e-8));
    float f = clamp(1.0 - d2 * u_LightDirectionRange[i].w, 0.0, 1.0);
    return f * f;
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
    // Spot lights first, then the point lights, which need no cone.
    int lampCount = int(u_Lamps.x);
    int spotCount = int(u_Lamps.w);
    for (int k = 0; k < 16; ++k) {
        if (k >= spotCount) break;
        int i = LampIndex(k);
        vec4 dr = u_LightDirectionRange[i];
        vec3 toLight;
        float f = LampFalloff(i, toLight);
        float cone = smoothstep(u_LightColorSpot[i].w, mix(u_LightColorSpot[i].w, 1.0, 0.2), dot(-toLight, dr.xyz));
        AddLight(u_LightColorSpot[i].rgb, toLight, f * cone, n, toCamera, shininess, diffuse, specular);
    }
    for (int k = spotCount; k < 16; ++k) {
        if (k >= lampCount) break;
        int i = LampIndex(k);
        vec3 toLight;
        float f = LampFalloff(i, toLight);
        AddLight(u_LightColorSpot[i].rgb, toLight, f, n, toCamera, shininess, diffuse, specular);
    }
    vec3 color = albedo.rgb * diffuse + specular;
    if (u_FogDensity > 0.0) {
        float d = length(v_WorldPosition - u_CameraPosition) * u_FogDensity;
        color = mix(u_FogColor.rgb, color, exp(-d * d));
    }
    o_Color = vec4(color, albedo.a);
}
