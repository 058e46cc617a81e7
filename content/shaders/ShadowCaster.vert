// Depth only, from the sun.
layout(location = 0) in vec3 a_Position;
layout(location = 4) in mat4 a_Model;

uniform mat4 u_ViewProjection;

// The same depth in the depth pre-pass and the shaded pass, so the shaded pass can test with LEQUAL.
invariant gl_Position;

void main() { gl_Position = u_ViewProjection * (a_Model * vec4(a_Position, 1.0)); }
