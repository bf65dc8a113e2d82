// In the browser the GL functions come from WebGL 2 (OpenGL ES 3.0) and need
// no loader: this stands in for the desktop's loader header.
#pragma once
#include <GLES3/gl3.h>

inline int epoxy_gl_version() { return 30; }
inline bool epoxy_is_desktop_gl() { return false; }
