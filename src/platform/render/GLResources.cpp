/*
 * Keeps OpenGL copies of CPU-side objects in three maps keyed by resource id. Upload, Sampler and
 * Target look up an entry, run the matching Fill when it has no GL object yet or its revision
 * differs from the CPU object's, and hand back the GL names. Sampler goes through Target for a
 * render texture, so sampling one can also build it. CollectReleased drops the entries whose ids
 * RenderResourceId reports as released. The constructor, the destructor and these calls can all
 * issue GL commands, so a GL context must be current around them.
 */
#include "platform/render/GLResources.h"

#include <cstddef>

#include "platform/core/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderResourceId.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"

namespace {
// One interleaved vertex as it lies in the vertex buffer: 36 bytes, with position at 0, normal at
// 12, uv at 24 and colour at 32. Fill takes stride and offsets from this struct, but the component
// counts and types there must be changed by hand along with it.
struct PackedVertex {
    float position[3];
    float normal[3];
    float uv[2];
    uint8_t color[4];
};

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Interleaves the mesh's separate streams. An empty stream gets a default for each vertex; one
// that is not empty is indexed without a check, relying on Mesh keeping it as long as the
// vertices.
std::vector<PackedVertex> Pack(const Mesh& mesh) {
    std::vector<PackedVertex> out(mesh.vertexCount());
    for (size_t i = 0; i < out.size(); ++i) {
        const Vector3 p = mesh.vertices()[i];
        const Vector3 n = mesh.normals().empty() ? Vector3::up() : mesh.normals()[i];
        const Vector2 uv = mesh.uv().empty() ? Vector2::zero() : mesh.uv()[i];
        const Color c = mesh.colors().empty() ? Color::white() : mesh.colors()[i];
        out[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}};
    }
    return out;
}

// Acts on whatever texture is bound to GL_TEXTURE_2D, so bind first. Pass mipmaps as true only
// when the levels exist, since a mipmap filter on a larger texture without them leaves it
// incomplete. Trilinear blends between two levels, other modes take the nearest level, and without
// mipmaps Trilinear falls back to plain GL_LINEAR.
void SetSampling(const Texture& texture, bool mipmaps) {
    const bool point = texture.filterMode() == FilterMode::Point;
    GLint minFilter = point ? GL_NEAREST : GL_LINEAR;
    if (mipmaps) minFilter = texture.filterMode() == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR
                                                                          : GL_LINEAR_MIPMAP_NEAREST;
    const GLint wrap = texture.wrapMode() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}
}  // namespace

// Registers as a listener, matched by RemoveListener in the destructor, and makes the single white
// texel that Sampler returns when there is nothing to sample. White leaves a colour multiplied by
// it unchanged.
GLResources::GLResources() {
    RenderResourceId::AddListener();
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GLResources::~GLResources() {
    for (auto& [id, mesh] : meshes_) Free(mesh);
    for (auto& [id, texture] : textures_) glDeleteTextures(1, &texture.texture);
    for (auto& [id, target] : targets_) Free(target);
    glDeleteTextures(1, &white_);
    RenderResourceId::RemoveListener();
}

// GL ignores the name 0 when deleting, so a half-built or empty entry can be passed. Resetting the
// struct makes vao 0 again, which Upload reads as not yet built.
void GLResources::Free(GLMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteBuffers(1, &gpu.ibo);
    gpu = GLMesh();
}

void GLResources::Free(GLTarget& gpu) {
    glDeleteFramebuffers(1, &gpu.fbo);
    glDeleteTextures(1, &gpu.color);
    glDeleteRenderbuffers(1, &gpu.depth);
    gpu = GLTarget();
}

// An id is looked for in one map after another and the search stops at the first hit, which relies
// on meshes, textures and targets not sharing ids. An id that was never uploaded matches nothing
// and is skipped.
void GLResources::CollectReleased() {
    for (uint64_t id : RenderResourceId::TakeReleased()) {
        if (auto m = meshes_.find(id); m != meshes_.end()) {
            Free(m->second);
            meshes_.erase(m);
        } else if (auto t = textures_.find(id); t != textures_.end()) {
            glDeleteTextures(1, &t->second.texture);
            textures_.erase(t);
        } else if (auto r = targets_.find(id); r != targets_.end()) {
            Free(r->second);
            targets_.erase(r);
        }
    }
}

// The vao test catches a fresh entry, whose revision of 0 could otherwise equal the mesh's. The
// returned reference survives later insertions into the map, but not the CollectReleased that
// erases this entry.
const GLMesh& GLResources::Upload(const Mesh& mesh) {
    GLMesh& gpu = meshes_[mesh.id()];
    if (gpu.vao == 0 || gpu.revision != mesh.revision()) Fill(gpu, mesh);
    return gpu;
}

void GLResources::Fill(GLMesh& gpu, const Mesh& mesh) {
    if (gpu.vao == 0) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
    }
    // The vertex array must be bound before the buffers: it records the element buffer binding,
    // and each attribute pointer records the array buffer bound at that moment.
    glBindVertexArray(gpu.vao);
    const std::vector<PackedVertex> vertices = Pack(mesh);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PackedVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    std::vector<uint32_t> indices;
    gpu.submeshes.clear();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& list = mesh.GetTriangles(s);
        // All submeshes share one index buffer, and a range is counted in indices, not bytes.
        // Lists of 6 and 3 indices become {0, 6} and {6, 3}. The range is pushed before the insert
        // so that first is the old end of the buffer.
        gpu.submeshes.push_back({static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(list.size())});
        indices.insert(indices.end(), list.begin(), list.end());
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = sizeof(PackedVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
    glEnableVertexAttribArray(3);
    // GL_TRUE normalises the bytes, so the shader sees 255 as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, color)));
    // Unbinding keeps a later element buffer binding elsewhere from replacing the one recorded in
    // this vertex array.
    glBindVertexArray(0);
    gpu.revision = mesh.revision();
}

// A texture without area samples white, just like null. The kind check has to come before the cast
// to Texture2D, and a render texture yields its target's colour attachment rather than an entry in
// textures_.
GLuint GLResources::Sampler(const Texture* texture) {
    if (!texture || texture->width() == 0 || texture->height() == 0) return white_;
    if (texture->kind() == Texture::Kind::RenderTexture) return Target(static_cast<const RenderTexture&>(*texture)).color;
    GLTexture& gpu = textures_[texture->id()];
    if (gpu.texture == 0 || gpu.revision != texture->revision()) Fill(gpu, static_cast<const Texture2D&>(*texture));
    return gpu.texture;
}

// Has two paths: a full upload while the CPU pixels exist, and a sampling-only update once
// ReleaseIfUnreadable has emptied them. The second needs the GL texture from an earlier upload.
// Point filtering skips mipmaps, as SetSampling would otherwise choose a mipmap filter for it.
void GLResources::Fill(GLTexture& gpu, const Texture2D& texture) {
    const bool mipmaps = texture.mipmaps() && texture.filterMode() != FilterMode::Point;
    if (texture.pixels().empty() && texture.width() > 0) {
        // Its pixels live only on the GPU now: a change of sampling keeps them.
        if (gpu.texture == 0) return Debug::LogError("texture \"" + texture.name + "\" has no pixels left to upload");
        glBindTexture(GL_TEXTURE_2D, gpu.texture);
        if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
        SetSampling(texture, mipmaps);
        gpu.revision = texture.revision();
        return;
    }
    if (gpu.texture == 0) glGenTextures(1, &gpu.texture);
    glBindTexture(GL_TEXTURE_2D, gpu.texture);
    // Rows are tightly packed. With GL's default alignment of 4, an Alpha8 picture 3 texels wide
    // would be read as if each row took 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool alpha = texture.format() == TextureFormat::Alpha8;
#ifdef __EMSCRIPTEN__
    // WebGL 2 has no texture swizzle: coverage goes up as white with it as alpha.
    std::vector<uint8_t> white(alpha ? texture.pixels().size() * 4 : 0, 255);
    // Only the fourth byte of each texel changes: a coverage of 128 becomes 255, 255, 255, 128.
    for (size_t i = 0; alpha && i < texture.pixels().size(); ++i) white[i * 4 + 3] = texture.pixels()[i];
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 alpha ? white.data() : texture.pixels().data());
#else
    glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, texture.width(), texture.height(), 0,
                 alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, texture.pixels().data());
    if (alpha) {
        // Coverage only: sample as white with the coverage as alpha.
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        // The four swizzle parameters have consecutive enum values, R to A, so adding i reaches
        // each one.
        for (int i = 0; i < 4; ++i) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R + i, swizzle[i]);
    }
#endif
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    SetSampling(texture, mipmaps);
    gpu.revision = texture.revision();
    texture.ReleaseIfUnreadable();  // the GPU holds them now: not twice in memory
}

const GLTarget& GLResources::Target(const RenderTexture& texture) {
    GLTarget& gpu = targets_[texture.id()];
    if (gpu.fbo == 0 || gpu.revision != texture.revision()) Fill(gpu, texture);
    return gpu;
}

// Rebuilds from nothing on a revision change, so GL names taken from the old target are no longer
// valid afterwards.
void GLResources::Fill(GLTarget& gpu, const RenderTexture& texture) {
    // May run in the middle of a pass that samples this texture: put the
    // pass's framebuffer back afterwards.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    Free(gpu);
    glGenTextures(1, &gpu.color);
    glBindTexture(GL_TEXTURE_2D, gpu.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 is allocated, hence no mipmap filter.
    SetSampling(texture, false);
    glGenFramebuffers(1, &gpu.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.color, 0);
    if (texture.depth() > 0) {
        glGenRenderbuffers(1, &gpu.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, gpu.depth);
        // A depth of 0 gets no depth buffer at all, 1 to 16 gets 16 bits, and anything above gets
        // 24.
        glRenderbufferStorage(GL_RENDERBUFFER, texture.depth() > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16,
                              texture.width(), texture.height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gpu.depth);
    }
    // A new target starts cleared rather than with whatever memory held.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | (texture.depth() > 0 ? GL_DEPTH_BUFFER_BIT : 0));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    gpu.width = texture.width();
    gpu.height = texture.height();
    gpu.revision = texture.revision();
}
