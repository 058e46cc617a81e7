// Lit surfaces: per-instance model matrices, world-space lighting in the fragment stage.
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 4) in mat4 a_Model;

uniform mat4 u_ViewProjection;

// The same depth in the depth pre-pass and the shaded pass, so the shaded pass can test with LEQUAL.
invariant gl_Position;
uniform mat4 u_ShadowMatrix;

out vec3 v_WorldPosition;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_ShadowPosition;

void main() {
    vec4 world = a_Model * vec4(a_Position, 1.0);
    v_WorldPosition = world.xyz;
    // Normals stay square to stretched surfaces (a scaled ground box): for a rotation times a
    // scale, the inverse transpose is the same matrix with each axis divided by its squared
    // length, far cheaper per vertex than a matrix inverse.
    mat3 m = mat3(a_Model);
    vec3 inverseSquaredScale = 1.0 / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    v_Normal = m * (a_Normal * inverseSquaredScale);
    v_UV = a_UV;
    v_ShadowPosition = u_ShadowMatrix * world;
    gl_Position = u_ViewProjection * world;
}
