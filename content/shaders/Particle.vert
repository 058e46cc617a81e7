// Camera-facing billboards, one instance per particle.
layout(location = 0) in vec2 a_Corner;          // -0.5 ... 0.5
layout(location = 4) in vec4 a_PositionSize;    // world position, size in metres
layout(location = 5) in vec4 a_Color;
layout(location = 6) in float a_Rotation;       // degrees about the view axis

uniform mat4 u_ViewProjection;
uniform vec3 u_CameraRight;
uniform vec3 u_CameraUp;

out vec2 v_UV;
out vec2 v_Corner;
out vec4 v_Color;

void main() {
    float r = radians(a_Rotation);
    vec2 c = vec2(a_Corner.x * cos(r) - a_Corner.y * sin(r), a_Corner.x * sin(r) + a_Corner.y * cos(r));
    vec3 world = a_PositionSize.xyz + (u_CameraRight * c.x + u_CameraUp * c.y) * a_PositionSize.w;
    v_UV = a_Corner + 0.5;
    v_Corner = a_Corner;
    v_Color = a_Color;
    gl_Position = u_ViewProjection * vec4(world, 1.0);
}
