// GPU copies of meshes, textures and render textures, made on first use and
// made again when the CPU object's revision moves on. Copies of destroyed
// objects are freed at the next CollectReleased.
#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

class Mesh;
class Texture;
class Texture2D;
class RenderTexture;

struct GLMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint64_t revision = 0;
    struct Range {
        uint32_t first, count;
    };
    std::vector<Range> submeshes;
};

struct GLTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    uint64_t revision = 0;
};

class GLResources {
public:
    GLResources();
    ~GLResources();
    GLResources(const GLResources&) = delete;
    GLResources& operator=(const GLResources&) = delete;

    const GLMesh& Upload(const Mesh& mesh);
    // The texture to sample: a 1x1 white one for null, a render texture's colour.
    GLuint Sampler(const Texture* texture);
    const GLTarget& Target(const RenderTexture& texture);
    void CollectReleased();

    size_t meshCount() const { return meshes_.size(); }
    size_t textureCount() const { return textures_.size(); }
    size_t targetCount() const { return targets_.size(); }

private:
    struct GLTexture {
        GLuint texture = 0;
        uint64_t revision = 0;
    };
    void Fill(GLMesh& gpu, const Mesh& mesh);
    void Fill(GLTexture& gpu, const Texture2D& texture);
    void Fill(GLTarget& gpu, const RenderTexture& texture);
    static void Free(GLMesh& gpu);
    static void Free(GLTarget& gpu);

    GLuint white_ = 0;
    std::unordered_map<uint64_t, GLMesh> meshes_;
    std::unordered_map<uint64_t, GLTexture> textures_;
    std::unordered_map<uint64_t, GLTarget> targets_;
};
