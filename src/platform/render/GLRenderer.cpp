/*
 * Draws planned camera views and the interface with OpenGL. DrawCamera gets a plan from the
 * planner, refreshes the shadow map if the plan asks for it, binds a render texture or the screen
 * target, then draws the opaque and the transparent queue. Surface shaders are built on first use
 * and kept by variant key, and each remembers which camera and material its uniforms hold so that
 * repeated values are not sent again. A frame runs BeginFrame, the cameras, DrawUI, EndFrame; the
 * first DrawUI or EndFrame copies the offscreen picture to the window, so screen views have to
 * come before it.
 */
#include "platform/render/GLRenderer.h"

#include <cstddef>

#include "platform/core/Log.h"
#include "platform/render/GLShaderSource.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"

namespace {
// Bits of the key under which surfaces_ stores a program. The two bits from kPcfShift up hold an
// index into kPcfTaps, not the tap count: lit, textured and shadowed with four taps is 1 + 2 + 4 +
// (2 << 3) = 23.
enum VariantBits : uint32_t {
    kLit = 1,
    kTextured = 2,
    kShadows = 4,
    kPcfShift = 3,  // two bits: 1, 2 or 4 shadow taps
};

// Index 3 fits the key's two bits but has no entry here, so a key must carry 0, 1 or 2, as
// PcfIndex returns.
constexpr int kPcfTaps[] = {1, 2, 4};

// Each tap costs a software rasteriser about as much as the rest of the
// pixel's shading: there Ultra filters with two taps instead of four.
uint32_t PcfIndex(int qualityLevel, bool software) {
    const int taps = Renderer::ShadowTaps(qualityLevel);
    if (taps <= 1) return 0;
    return software ? 1u : 2u;
}

// The tap bits count only together with kShadows. Without it they would give a second key for the
// same source, which is why VariantFor sets them together.
std::string Defines(uint32_t variant) {
    std::string d;
    if (variant & kLit) d += "#define LIT\n";
    if (variant & kTextured) d += "#define TEXTURED\n";
    if (variant & kShadows) {
        d += "#define SHADOWS\n";
        d += "#define PCF_TAPS " + std::to_string(kPcfTaps[(variant >> kPcfShift) & 3]) + "\n";
    }
    return d;
}

// Authored colours to linear light, as the shaders square them.
Vector3 Linear(Color c, float scale = 1) { return {c.r * c.r * scale, c.g * c.g * scale, c.b * c.b * scale}; }

void Uniform(GLint location, Vector3 v) {
    if (location >= 0) glUniform3f(location, v.x, v.y, v.z);
}

// Upper-left 3x3 of the inverse transpose: normals stay perpendicular under scaling.
void NormalMatrix(const Matrix4x4& model, float out[9]) {
    const Matrix4x4 n = model.inverse().transpose();
    // Written column by column, as glUniformMatrix3fv reads it without transposing: out[3] to
    // out[5] are column 1. A model scaled by (2, 1, 1) gives a first column of (0.5, 0, 0).
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = n.at(r, c);
}

// The vertex layout that Initialise describes to GL: 16 bytes of floats and 4 of colour, a stride
// of 20. A change here must be matched by the attribute pointers there.
struct PackedUIVertex {
    float position[2];
    float uv[2];
    uint8_t color[4];
};

// Clamps, then rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128, and values above 1 stop at 255
// instead of overflowing the byte.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Reads from whichever read framebuffer and read buffer the caller has selected, so both must be
// set first. Pack alignment 1 makes GL write rows without padding, as the image stores them.
Image ReadBound(int width, int height) {
    Image image(width, height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels().data());
    image.FlipVertically();  // GL reads bottom row first
    return image;
}
}  // namespace

// A surface variant with its uniform locations, looked up once because asking GL by name for each
// draw is slow. The last two fields record what the program's uniforms hold now.
struct GLRenderer::SurfaceProgram {
    std::unique_ptr<GLProgram> program;
    GLint model, normalMatrix, viewProj, color, uvTransform, emission, mainTex;
    GLint sunDirection, sunColor, skyColor, groundColor, cameraPosition, cameraForward, orthographic;
    GLint shadowMatrix, shadowNormalOffset, shadowMap, shadowTexel, shadowStrength;
    // DrawCamera raises the renderer's serial before it draws, so the first camera has serial 1
    // and a new program at 0 always gets its camera uniforms.
    uint64_t cameraSerial = 0;
    // Compared by address only. Null forces SetMaterialUniforms to run for the next item, whatever
    // its material.
    const Material* material = nullptr;

    explicit SurfaceProgram(std::unique_ptr<GLProgram> p) : program(std::move(p)) {
        const GLProgram& g = *program;
        model = g.Location("uModel");
        normalMatrix = g.Location("uNormalMatrix");
        viewProj = g.Location("uViewProj");
        color = g.Location("uColor");
        uvTransform = g.Location("uUVTransform");
        emission = g.Location("uEmission");
        mainTex = g.Location("uMainTex");
        sunDirection = g.Location("uSunDirection");
        sunColor = g.Location("uSunColor");
        skyColor = g.Location("uSkyColor");
        groundColor = g.Location("uGroundColor");
        cameraPosition = g.Location("uCameraPosition");
        cameraForward = g.Location("uCameraForward");
        orthographic = g.Location("uOrthographic");
        shadowMatrix = g.Location("uShadowMatrix");
        shadowNormalOffset = g.Location("uShadowNormalOffset");
        shadowMap = g.Location("uShadowMap");
        shadowTexel = g.Location("uShadowTexel");
        shadowStrength = g.Location("uShadowStrength");
    }
};

// The header only declares SurfaceProgram, and deleting an incomplete type would skip its
// destructor; the delete therefore sits here, where the type is complete.
void GLRenderer::SurfaceProgramDeleter::operator()(SurfaceProgram* program) const { delete program; }

// Lives for one DrawCamera call and refers to that call's arguments and plan. The program starts
// as null, so the first item always binds its shader, even after the shadow pass has left the
// depth program in use.
struct GLRenderer::CameraContext {
    const CameraPlan& plan;
    const RenderCamera& camera;
    const RenderEnvironment& environment;
    Matrix4x4 viewProj;
    SurfaceProgram* program = nullptr;
};

Result<std::unique_ptr<GLRenderer>> GLRenderer::Create(bool openGLES) {
    const int version = epoxy_gl_version();
    // Epoxy gives the version as major * 10 + minor, so 33 is 3.3. The first test is true when the
    // kind is wrong: a desktop context (true) with openGLES true is refused, as is an ES context
    // (false) with openGLES false.
    if (epoxy_is_desktop_gl() == openGLES || version < (openGLES ? 30 : 33))
        return MakeError("OpenGL context: version " + std::to_string(version) + " is too old or of the wrong kind");
    std::unique_ptr<GLRenderer> renderer(new GLRenderer(openGLES));
    Status ready = renderer->Initialise();
    if (!ready) return MakeError(ready.error());
    return renderer;
}

// Builds the depth and interface programs and one surface variant, then records the interface's
// vertex layout. It returns at the first failure; Create then drops the half-built renderer, and
// the destructor copes with names that are still 0.
Status GLRenderer::Initialise() {
    auto depth = GLProgram::Create("depth", GLShaderSource::kDepthVertex, GLShaderSource::kDepthFragment, "", openGLES_);
    if (!depth) return MakeError(depth.error());
    depthProgram_ = std::move(*depth);
    depthModel_ = depthProgram_->Location("uModel");
    depthViewProj_ = depthProgram_->Location("uViewProj");
    auto ui = GLProgram::Create("ui", GLShaderSource::kUIVertex, GLShaderSource::kUIFragment, "", openGLES_);
    if (!ui) return MakeError(ui.error());
    uiProgram_ = std::move(*ui);
    uiScreenSize_ = uiProgram_->Location("uScreenSize");
    uiTexture_ = uiProgram_->Location("uTexture");
    // The most used variant, so a broken driver shows at start-up.
    if (!Surface(kLit | kTextured | kShadows | (1u << kPcfShift)))
        return MakeError("shader \"surface\" does not build on this OpenGL");
    // glGetString may return null, in which case the renderer is taken to be hardware. The flag
    // lowers the tap count in VariantFor and turns multisampling off in BindScreenTarget.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    software_ = name && SoftwareRasterizer(name);

    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glGenBuffers(1, &uiIbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    // The index buffer binding is stored in the vertex array, so it must be made while uiVao_ is
    // bound. DrawUIList then gets it back by binding the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
    const GLsizei stride = sizeof(PackedUIVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedUIVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedUIVertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalises the bytes, so the shader sees 255 as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(PackedUIVertex, color)));
    glBindVertexArray(0);
    return {};
}

// GL ignores the name 0 in these deletes, so targets that were never created need no test.
// Programs and resources go afterwards, with the members that own them.
GLRenderer::~GLRenderer() {
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteBuffers(1, &uiVbo_);
    glDeleteBuffers(1, &uiIbo_);
    for (DepthTarget* map : {&shadowMap_, &staticMap_}) {
        glDeleteFramebuffers(1, &map->fbo);
        glDeleteTextures(1, &map->texture);
    }
    glDeleteFramebuffers(1, &offscreen_.fbo);
    glDeleteRenderbuffers(1, &offscreen_.color);
    glDeleteRenderbuffers(1, &offscreen_.depth);
}

// Shadows without lighting are left out, because VariantFor never asks for them. That leaves four
// keys without shadows (0 to 3) and two with them (5 and 7) at three tap counts each: 4 + 2 * 3 =
// 10 programs.
Status GLRenderer::CompileAllVariants() {
    for (uint32_t base = 0; base < 8; ++base) {
        if ((base & kShadows) && !(base & kLit)) continue;
        const uint32_t pcfCount = (base & kShadows) ? 3 : 1;
        for (uint32_t pcf = 0; pcf < pcfCount; ++pcf) {
            const uint32_t variant = base | (pcf << kPcfShift);
            if (!Surface(variant)) return MakeError("surface variant:\n" + Defines(variant) + "does not build");
        }
    }
    return {};
}

// Returns the program for a key, building it on first use, or null if it does not build. The map
// owns the program through a pointer, so the result stays valid when the map grows. A build also
// changes GL's current program; DrawItem binds its own afterwards.
GLRenderer::SurfaceProgram* GLRenderer::Surface(uint32_t variant) {
    auto it = surfaces_.find(variant);
    if (it != surfaces_.end()) return it->second.get();
    auto built = GLProgram::Create("surface", GLShaderSource::kSurfaceVertex, GLShaderSource::kSurfaceFragment,
                                   Defines(variant), openGLES_);
    if (!built) {
        Debug::LogError(built.error());
        surfaces_[variant] = nullptr;  // logged once, then skipped quietly
        return nullptr;
    }
    std::unique_ptr<SurfaceProgram, SurfaceProgramDeleter> program(new SurfaceProgram(std::move(*built)));
    glUseProgram(program->program->handle());
    // Sampler uniforms keep their values in the program, so the texture units are set once: 0 for
    // the material's texture, 1 for the shadow map. DrawCamera and SetMaterialUniforms bind to the
    // same units.
    if (program->mainTex >= 0) glUniform1i(program->mainTex, 0);
    if (program->shadowMap >= 0) glUniform1i(program->shadowMap, 1);
    SurfaceProgram* raw = program.get();
    surfaces_[variant] = std::move(program);
    return raw;
}

// Resets the frame flags and the GL state that the cameras rely on. Culling is not switched on
// here, since SetMaterialUniforms decides it for each material.
void GLRenderer::BeginFrame(int width, int height) {
    width_ = width;
    height_ = height;
    planner_.BeginFrame(width, height, stats_);
    resources_.CollectReleased();
    // -1 means no screen view yet; BindScreenTarget puts the first one's quality here.
    frameQuality_ = -1;
    offscreenUsed_ = screenDrawn_ = resolved_ = false;
    glFrontFace(GL_CW);  // the engine's meshes wind clockwise seen from the front
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
}

// Makes the offscreen buffers match the wanted size and sample count, reusing them when nothing
// has changed. New storage has undefined contents, so the view drawn next has to clear it.
void GLRenderer::EnsureOffscreen(int width, int height, int samples) {
    OffscreenTarget& t = offscreen_;
    if (t.fbo && t.width == width && t.height == height && t.samples == samples) return;
    if (!t.fbo) {
        glGenFramebuffers(1, &t.fbo);
        glGenRenderbuffers(1, &t.color);
        glGenRenderbuffers(1, &t.depth);
    }
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A driver may allow fewer samples than asked for, and asking for more is a GL error: 4 wanted
    // with a maximum of 2 gives 2.
    const int used = std::min(samples, maxSamples);
    glBindRenderbuffer(GL_RENDERBUFFER, t.color);
#ifdef __EMSCRIPTEN__
    // The page's canvas has no alpha, and WebGL resolves a multisampled
    // picture only into a buffer of the same format.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, used, GL_RGB8, width, height);
#else
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, used, GL_RGBA8, width, height);
#endif
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, used, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    t.width = width;
    t.height = height;
    // Keeps the count asked for, not the clamped one. With 4 asked and 2 used, storing 2 would
    // never match the next request, and the buffers would be allocated again for each view.
    t.samples = samples;
}

// The first screen view fixes the quality for the whole frame, so later views with another level
// still share one target of one size. A picture at window size without multisampling goes straight
// to the window and needs no copy.
void GLRenderer::BindScreenTarget(int qualityLevel) {
    if (frameQuality_ < 0) frameQuality_ = qualityLevel;
    const int samples = software_ ? 0 : MsaaSamples(frameQuality_);
    const int w = planner_.sceneWidth(frameQuality_), h = planner_.sceneHeight(frameQuality_);
    if (samples == 0 && w == width_ && h == height_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    EnsureOffscreen(w, h, samples);
    glBindFramebuffer(GL_FRAMEBUFFER, offscreen_.fbo);
    offscreenUsed_ = true;
}

// Creates or resizes a square depth texture and its framebuffer. After a resize the texels are
// undefined until UpdateShadowMap clears and draws the still casters. `sampled` is true for the
// map the shaders read; the other is only a source and destination of copies and needs no
// filtering or comparison.
void GLRenderer::EnsureDepthTarget(DepthTarget& map, int resolution, bool sampled) {
    if (map.texture && map.resolution == resolution) return;
    if (!map.texture) {
        glGenTextures(1, &map.texture);
        glGenFramebuffers(1, &map.fbo);
    }
    // Works on unit 1, the shadow map's, and returns to unit 0 below, because other code binds its
    // textures without choosing a unit.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, map.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sampled ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, sampled ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (sampled) {
        // Hardware comparison with bilinear filtering: each tap is already a 2x2 filter.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindFramebuffer(GL_FRAMEBUFFER, map.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map.texture, 0);
    // There is no colour attachment, and GL 3.3 calls a framebuffer incomplete if its draw or read
    // buffer names a missing one, so both are set to none.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    map.resolution = resolution;
}

// Needs the depth program in use with its view matrix set, and the target framebuffer bound. A
// range counts in indices while GL wants a byte offset, so first = 300 becomes 1200.
void GLRenderer::DrawCasters(const std::vector<const RenderItem*>& casters) {
    for (const RenderItem* item : casters) {
        const GLMesh& gpu = resources_.Upload(*item->mesh);
        const GLMesh::Range range = gpu.submeshes[static_cast<size_t>(item->submesh)];
        glUniformMatrix4fv(depthModel_, 1, GL_FALSE, item->model.m);
        glBindVertexArray(gpu.vao);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(range.first) * sizeof(uint32_t)));
    }
}

// Copies a rectangle to the same place in the other map. GL allows depth copies only with
// GL_NEAREST and between equal formats, which EnsureDepthTarget ensures by giving both maps 24-bit
// depth. `to` stays bound for drawing.
void GLRenderer::CopyDepth(const DepthTarget& from, const DepthTarget& to, const TexelRect& r) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.fbo);
    glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, to.fbo);
}

// Still casters go into the map and into a copy kept beside it; moving
// ones are drawn over the map each frame after the texels they covered
// last time were put back from that copy.
void GLRenderer::UpdateShadowMap(const ShadowView& view, const ShadowPass& pass, int resolution) {
    // Both maps need the same resolution, because rectangles are copied between them texel for
    // texel.
    EnsureDepthTarget(shadowMap_, resolution, true);
    EnsureDepthTarget(staticMap_, resolution, false);
    glViewport(0, 0, resolution, resolution);
    // glClear obeys the depth mask too, so with writes off neither the clear nor the casters would
    // change the map.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Both faces cast: thin parts (forks, signs) have no back to draw.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, more on steep slopes, so that lit surfaces do
    // not shadow themselves.
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(depthProgram_->handle());
    glUniformMatrix4fv(depthViewProj_, 1, GL_FALSE, view.worldToShadowClip.m);
    const TexelRect whole{0, 0, resolution, resolution};
    // The copy is taken before any moving caster is drawn. Otherwise staticMap_ would hold moving
    // shadows and the restore below would bring them back.
    if (pass.drawStatic) {
        glBindFramebuffer(GL_FRAMEBUFFER, shadowMap_.fbo);
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawCasters(pass.staticCasters);
        CopyDepth(shadowMap_, staticMap_, whole);
    }
    for (const TexelRect& r : pass.restore) CopyDepth(staticMap_, shadowMap_, r);
    // CopyDepth leaves its destination bound. After a static redraw with nothing to restore that
    // is staticMap_, and without this line the moving casters would be drawn into the copy.
    glBindFramebuffer(GL_FRAMEBUFFER, shadowMap_.fbo);
    // Each moving caster lands inside its own box in light space, which
    // the areas to put back next frame cover.
    DrawCasters(pass.dynamicCasters);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// glClear ignores the viewport but obeys the scissor box, which keeps the clear inside this
// camera's part of the target. Depth writes must be on, or the depth clear would do nothing.
void GLRenderer::Clear(const RenderCamera& camera, const Rect& viewport) {
    if (camera.clearFlags == CameraClearFlags::Nothing) return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y), static_cast<GLsizei>(viewport.width),
              static_cast<GLsizei>(viewport.height));
    glDepthMask(GL_TRUE);
    GLbitfield bits = GL_DEPTH_BUFFER_BIT;
    if (camera.clearFlags != CameraClearFlags::Depth) {
        const Color c = camera.clearColor;
        glClearColor(c.r, c.g, c.b, c.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    glClear(bits);
    glDisable(GL_SCISSOR_TEST);
}

// The first view of a frame that leaves part of the screen to earlier
// frames (a partial viewport, or no colour clear) gets a black screen first.
void GLRenderer::ClearUncovered(const RenderCamera& camera, const CameraPlan& plan) {
    const bool full = plan.viewport == Rect(0, 0, static_cast<float>(plan.targetWidth),
                                            static_cast<float>(plan.targetHeight));
    const bool clearsColour =
        camera.clearFlags == CameraClearFlags::SolidColor || camera.clearFlags == CameraClearFlags::Skybox;
    if (full && clearsColour) return;
    // No scissor is set here, so the clear covers the whole bound target and not just the
    // viewport.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The shadow map is updated first because that changes the framebuffer and the viewport, which are
// then set for the view itself. An empty viewport draws nothing and leaves the target untouched.
void GLRenderer::DrawCamera(const RenderCamera& camera, std::span<const RenderItem> items,
                            const RenderEnvironment& environment) {
    const CameraPlan& plan = planner_.Plan(camera, items, environment, stats_);
    if (plan.viewport.width <= 0 || plan.viewport.height <= 0) return;
    if (plan.shadow && plan.shadowPass.any()) UpdateShadowMap(*plan.shadow, plan.shadowPass, plan.shadowResolution);
    if (camera.target) {
        glBindFramebuffer(GL_FRAMEBUFFER, resources_.Target(*camera.target).fbo);
        // VariantFor compares material textures with this, so that an item does not sample the
        // texture it is being drawn into.
        currentTarget_ = camera.target;
    } else {
        BindScreenTarget(environment.qualityLevel);
        currentTarget_ = nullptr;
    }
    const Rect& v = plan.viewport;
    // Has to run after the target is bound, before the flag is set, and before Clear, whose colour
    // it would otherwise wipe out.
    if (!camera.target && !screenDrawn_) ClearUncovered(camera, plan);
    if (!camera.target) screenDrawn_ = true;
    glViewport(static_cast<GLint>(v.x), static_cast<GLint>(v.y), static_cast<GLsizei>(v.width),
               static_cast<GLsizei>(v.height));
    Clear(camera, v);
    // Makes the serial kept in each program out of date, so each sends its camera uniforms again
    // at its first item in this view.
    ++cameraSerial_;
    CameraContext context{plan, camera, environment, plan.projection * plan.view};
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, plan.shadow ? shadowMap_.texture : 0);
    // Unit 0 must be active from here on, as SetMaterialUniforms binds its texture without
    // selecting a unit.
    glActiveTexture(GL_TEXTURE0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Opaque items go first to fill the depth buffer; the transparent ones are tested against it
    // but do not write to it.
    DrawQueue(plan.queue.opaque(), context);
    DrawQueue(plan.queue.transparent(), context);
    // Transparent materials leave depth writes off and blending on, so both are put back for
    // whatever is drawn next.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    currentTarget_ = nullptr;
}

// Picks the key for an item. A lit, textured material in shadow with more than one tap gives 1 + 2
// + 4 + 16 = 23, or 1 + 2 + 4 + 8 = 15 on a software rasteriser.
uint32_t GLRenderer::VariantFor(const Material& material, bool receivesShadows, int qualityLevel) const {
    uint32_t variant = 0;
    if (material.IsLit()) variant |= kLit;
    // Sampling a texture that is also the render target is undefined in GL, so such an item is
    // drawn as if it had no texture.
    if (material.mainTexture && material.mainTexture.get() != currentTarget_) variant |= kTextured;
    if (receivesShadows && material.IsLit())
        variant |= kShadows | (PcfIndex(qualityLevel, software_) << kPcfShift);
    return variant;
}

void GLRenderer::DrawQueue(const std::vector<QueuedItem>& queue, CameraContext& context) {
    for (const QueuedItem& queued : queue) DrawItem(*queued.item, context);
}

void GLRenderer::DrawItem(const RenderItem& item, CameraContext& context) {
    const Material& material = *item.material;
    // The view, the item and the material must all agree; one refusal selects a variant without
    // shadows.
    const bool receives = context.plan.shadow && item.receiveShadows && material.receiveShadows;
    SurfaceProgram* program = Surface(VariantFor(material, receives, context.environment.qualityLevel));
    if (!program) return;
    if (context.program != program) {
        glUseProgram(program->program->handle());
        context.program = program;
        // Culling, blending and the bound texture belong to GL, not to the program. If A draws
        // material M, B draws a double-sided one and A returns to M, A's uniforms are still right
        // but culling is off; clearing the pointer sets it all again.
        program->material = nullptr;
    }
    // The camera step comes first because it clears the material pointer, which makes the material
    // step run as well.
    if (program->cameraSerial != cameraSerial_) SetCameraUniforms(*program, context);
    if (program->material != &material) SetMaterialUniforms(*program, material);

    const GLMesh& gpu = resources_.Upload(*item.mesh);
    const GLMesh::Range range = gpu.submeshes[static_cast<size_t>(item.submesh)];
    float normal[9];
    NormalMatrix(item.model, normal);
    glUniformMatrix4fv(program->model, 1, GL_FALSE, item.model.m);
    glUniformMatrix3fv(program->normalMatrix, 1, GL_FALSE, normal);
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(range.first) * sizeof(uint32_t)));
}

void GLRenderer::SetCameraUniforms(SurfaceProgram& p, const CameraContext& context) {
    p.cameraSerial = cameraSerial_;
    // Sends the material again for each camera. UpdateShadowMap may have switched culling off in
    // between, and the material may have been edited since the last view.
    p.material = nullptr;
    const RenderEnvironment& env = context.environment;
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, context.viewProj.m);
    Uniform(p.sunDirection, (-env.sunDirection).normalized());
    // The intensity multiplies after the squaring: a channel of 0.5 at intensity 2 gives 0.5 * 0.5
    // * 2 = 0.5.
    Uniform(p.sunColor, Linear(env.sunColor, env.sunIntensity));
    Uniform(p.skyColor, Linear(env.ambient));
    Uniform(p.groundColor, Linear(env.ambientGround));
    Uniform(p.cameraPosition, context.camera.Position());
    Uniform(p.cameraForward, context.camera.Forward());
    if (p.orthographic >= 0) glUniform1f(p.orthographic, context.camera.orthographic ? 1.0f : 0.0f);
    // Variants without shadows have no such uniform, and a view without a shadow has no matrix to
    // send.
    if (p.shadowMatrix < 0 || !context.plan.shadow) return;
    const ShadowView& shadow = *context.plan.shadow;
    // Clip space (-1..1) to texture space (0..1).
    const Matrix4x4 toTexture = Matrix4x4::Translate({0.5f, 0.5f, 0.5f}) * Matrix4x4::Scale({0.5f, 0.5f, 0.5f});
    // The rightmost matrix applies first: into the light's clip space, then halved, then moved by
    // 0.5, so -1 becomes 0 and 1 becomes 1.
    const Matrix4x4 shadowMatrix = toTexture * shadow.worldToShadowClip;
    glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, shadowMatrix.m);
    // The width of a shadow texel in world units: a light box 64 wide at 2048 texels gives
    // 0.03125, and an offset of 1.5 texels is about 0.047. The offset thus grows with coarser
    // maps.
    const float texelWorld = shadow.lightRect.width / static_cast<float>(context.plan.shadowResolution);
    glUniform1f(p.shadowNormalOffset, texelWorld * 1.5f);
    glUniform1f(p.shadowTexel, 1.0f / static_cast<float>(context.plan.shadowResolution));
    glUniform1f(p.shadowStrength, std::clamp(env.shadowStrength, 0.0f, 1.0f));
}

// Sends a material's values and sets the GL state it needs. Needs the program in use and texture
// unit 0 active; a variant without uMainTex leaves the bound texture alone.
void GLRenderer::SetMaterialUniforms(SurfaceProgram& p, const Material& material) {
    p.material = &material;
    const Color c = material.color;
    glUniform4f(p.color, c.r, c.g, c.b, c.a);
    glUniform4f(p.uvTransform, material.mainTextureScale.x, material.mainTextureScale.y, material.mainTextureOffset.x,
                material.mainTextureOffset.y);
    Uniform(p.emission, Linear(material.emissionColor));
    if (p.mainTex >= 0) glBindTexture(GL_TEXTURE_2D, resources_.Sampler(material.mainTexture.get()));
    if (material.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    SetBlend(material);
}

// Opaque materials write depth. Transparent ones only test it, so one blended surface does not
// hide another drawn after it.
void GLRenderer::SetBlend(const Material& material) {
    if (!material.IsTransparent()) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        return;
    }
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // Glow adds its colour to the picture. The others blend by alpha, with separate factors for
    // the alpha channel: alpha 0.5 over 1 gives 0.5 + 0.5 * 1 = 1, where the colour factors would
    // give 0.25 + 0.5 = 0.75 and leave the target partly transparent.
    if (material.shader == ShaderKind::Glow)
        glBlendFunc(GL_ONE, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Runs once a frame, from the first DrawUI or from EndFrame. A second copy would paint the 3D
// picture over an interface already drawn.
void GLRenderer::ResolveScreen() {
    if (resolved_) return;
    resolved_ = true;
    if (offscreenUsed_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, offscreen_.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Low quality's half-size picture is doubled without filtering: a
        // filtered blit of the whole window costs a software rasteriser as
        // much as drawing the interface.
        glBlitFramebuffer(0, 0, offscreen_.width, offscreen_.height, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!screenDrawn_) {
        // No view covered the window this frame: start from black, not garbage.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
}

void GLRenderer::DrawUI(const UIDrawList& list) {
    // Comes before the early returns, so an empty or refused list still gets the 3D picture to the
    // window.
    ResolveScreen();
    if (list.commands.empty()) return;
    // GL does not promise to check indices against the buffers, so a list that points outside its
    // own arrays is refused as a whole.
    if (!list.InRange()) {
        Debug::LogError("Interface draw list refers past its " + std::to_string(list.vertices.size()) +
                        " vertices or " + std::to_string(list.indices.size()) + " indices; not drawn");
        return;
    }
    DrawUIList(list);
}

// Uploads the whole list once, then draws each command as a range of it, in list order, so later
// commands cover earlier ones.
void GLRenderer::DrawUIList(const UIDrawList& list) {
    std::vector<PackedUIVertex> vertices(list.vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const UIVertex& v = list.vertices[i];
        vertices[i] = {{v.pos.x, v.pos.y}, {v.uv.x, v.uv.y},
                       {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)}};
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(uiProgram_->handle());
    glUniform2f(uiScreenSize_, static_cast<float>(width_), static_cast<float>(height_));
    glUniform1i(uiTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
    // Bound before the uploads, because the GL_ELEMENT_ARRAY_BUFFER target below means the index
    // buffer of the current vertex array.
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PackedUIVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    for (const UIDrawCommand& command : list.commands) {
        if (command.indexCount == 0) continue;
        // A clip with no width or height means no clipping, not that everything is hidden.
        const bool clip = command.clip.width > 0 && command.clip.height > 0;
        if (clip) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(command.clip.x), static_cast<GLint>(command.clip.y),
                      static_cast<GLsizei>(command.clip.width), static_cast<GLsizei>(command.clip.height));
        }
        glBindTexture(GL_TEXTURE_2D, resources_.Sampler(command.texture));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(command.firstIndex) * sizeof(uint32_t)));
        // Left on, the scissor box would also cut the next command that has no clip.
        if (clip) glDisable(GL_SCISSOR_TEST);
        ++stats_.uiCommands;
        ++stats_.drawCalls;
        stats_.uiTriangles += static_cast<int>(command.indexCount / 3);
    }
    // Unbound so that a later index buffer binding cannot change the interface's vertex array.
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // Only BeginFrame turns the depth test on, so a camera drawn after this would go without it.
    // Culling needs no such step, as each camera's first item sets it.
    glEnable(GL_DEPTH_TEST);
}

// Resolves here as well, for frames that never call DrawUI.
void GLRenderer::EndFrame() {
    ResolveScreen();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Reads the window's back buffer, so call it after EndFrame and before the buffers are swapped; a
// swap leaves the back buffer undefined.
Image GLRenderer::ReadPixels() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    return ReadBound(width_, height_);
}

Image GLRenderer::ReadRenderTexture(const RenderTexture& texture) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resources_.Target(texture).fbo);
    // The read buffer is kept per framebuffer, so this does not alter the window's setting.
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    Image image = ReadBound(texture.width(), texture.height());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return image;
}
