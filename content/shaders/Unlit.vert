// Surfaces that glow in their own colour: no lights, no shadows; fog still applies.
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_UV;
layout(location = 4) in mat4 a_Model;

uniform mat4 u_ViewProjection;

// The same depth in the depth pre-pass and the shaded pass, so the shaded pass can test with LEQUAL.
invariant gl_Position;

out vec3 v_WorldPosition;
out vec2 v_UV;

void main() {
    vec4 world = a_Model * vec4(a_Position, 1.0);
    v_WorldPosition = world.xyz;
    v_UV = a_UV;
    gl_Position = u_ViewProjection * world;
}
