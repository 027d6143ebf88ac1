#pragma once
#include <string>

#include "Gl.h"

namespace engine::render {

// A linked vertex + fragment program with its uniform locations looked up once.
class ShaderProgram {
 public:
  // Compiles and links; on failure id() is 0 and error() says why.
  ShaderProgram(const char* vertexSource, const char* fragmentSource);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  GLuint id() const { return program_; }
  const std::string& error() const { return error_; }
  // -1 for a uniform the program does not use. Look locations up once, not per draw.
  GLint Uniform(const char* name) const;

 private:
  GLuint program_ = 0;
  std::string error_;
};

}  // namespace engine::render
