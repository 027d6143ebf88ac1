#pragma once
// OpenGL ES 3.0, the API the renderer targets on the desktop and on phones.
#include <GLES3/gl3.h>
