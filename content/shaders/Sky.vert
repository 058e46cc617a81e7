// A full-screen triangle; the fragment stage turns each pixel into a view direction.
uniform vec3 u_CameraRight;    // scaled by tan(fov / 2) * aspect
uniform vec3 u_CameraUp;       // scaled by tan(fov / 2)
uniform vec3 u_CameraForward;

out vec3 v_Direction;

void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_Direction = u_CameraForward + u_CameraRight * p.x + u_CameraUp * p.y;
    gl_Position = vec4(p, 1.0, 1.0);
}
