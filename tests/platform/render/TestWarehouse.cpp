/*
 * Builds a small warehouse scene for the rendering tests: floor, racks, pallets, a forklift, a
 * tall box and a monitor fed by a render texture. The constructor sets up shared meshes, materials
 * and the main view, then calls the Build methods, which add parts through Add. Meshes and
 * materials are owned by the scene, and items hold plain pointers to them, so items and cameras
 * are valid only while the scene lives. Two cameras look at the scene, and ToPixel tells a test
 * where a world point lands in an image.
 */
#include "TestWarehouse.h"

#include <functional>

#include "platform/render/MeshBuilder.h"

namespace {
const Color kConcrete{0.80f, 0.80f, 0.78f};
const Color kLane{1.0f, 0.80f, 0.12f};
const Color kRackBlue{0.16f, 0.42f, 0.88f};
const Color kBeamOrange{1.0f, 0.52f, 0.12f};
const Color kCardboard{0.84f, 0.62f, 0.40f};
const Color kWood{0.90f, 0.74f, 0.50f};
const Color kForkliftYellow{1.0f, 0.76f, 0.08f};
const Color kDark{0.22f, 0.24f, 0.28f};
const Color kZoneGreen{0.25f, 0.95f, 0.45f};
const Color kSky{0.56f, 0.76f, 0.93f};
// Well off the floor, which ends 15 units from the origin; the ball stands here for the monitor's
// camera.
const Vector3 kMonitorTarget{100, 1, 100};

// Model matrix that turns a mesh one unit across into a box of this size. Size acts as a scale, so
// a mesh built at its real dimensions needs a plain translation instead.
Matrix4x4 Box(Vector3 center, Vector3 size, float yawDeg = 0) {
    return Matrix4x4::TRS(center, Quaternion::Euler(0, yawDeg, 0), size);
}

Mesh Built(const std::function<void(MeshBuilder&)>& add, const char* name) {
    MeshBuilder b;
    add(b);
    return b.Build(name);
}
}  // namespace

// Held through unique_ptr, so the returned reference stays valid when the vector grows. Names are
// not looked up: adding the same name twice gives two materials.
Material& TestWarehouse::AddMaterial(const char* name, ShaderKind shader, Color color) {
    materials_.push_back(std::make_unique<Material>(name, shader, color));
    return *materials_.back();
}

const Mesh& TestWarehouse::AddMesh(Mesh mesh) {
    meshes_.push_back(std::make_unique<Mesh>(std::move(mesh)));
    return *meshes_.back();
}

// Stores the addresses of mesh and material, so pass objects owned by the scene and no
// temporaries.
void TestWarehouse::Add(const Mesh& mesh, const Material& material, const Matrix4x4& model, uint32_t layer) {
    RenderItem item;
    item.mesh = &mesh;
    item.material = &material;
    item.model = model;
    item.layer = layer;
    items.push_back(item);
}

TestWarehouse::TestWarehouse(int rackRows) : rackRows_(rackRows) {
    // Items point into these vectors' elements; reserve keeps them still.
    items.reserve(1024);
    // Has to exist before BuildFloor and the later steps, which dereference it.
    cube_ = &AddMesh(Built([](MeshBuilder& b) { b.AddBox({1, 1, 1}); }, "Cube"));
    environment.qualityLevel = 2;
    // At first just the camera's rotation, used to find its forward direction. The next assignment
    // replaces it with the world-to-camera matrix of a camera 40 units back from the origin, which
    // therefore sits in the middle of the view.
    mainView = Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(30, 45, 0), Vector3::one());
    const Vector3 forward = mainView.MultiplyVector(Vector3::forward());
    mainView = Matrix4x4::TRS(Vector3::zero() - forward * 40.0f, Quaternion::Euler(30, 45, 0), Vector3::one()).inverse();
    BuildFloor();
    // BuildRack reads these shared materials and the crate through pointers, so they must be set
    // before the loop below.
    rack_ = &AddMaterial("Rack", ShaderKind::Lit, kRackBlue);
    beam_ = &AddMaterial("Beam", ShaderKind::Lit, kBeamOrange);
    card_ = &AddMaterial("Card", ShaderKind::Lit, kCardboard);
    crate_ = &AddMesh(Built([](MeshBuilder& b) { b.AddBevelledBox({1, 1, 1}, 0.06f); }, "Crate"));
    // A row is five racks of 16 items, 80 in all, beside 59 other items. Twelve rows make 1019 and
    // still fit the reserved 1024.
    for (int row = 0; row < rackRows_; ++row)
        for (int k = 0; k < 5; ++k) BuildRack({-9.0f + 4.2f * k, 0, 6.0f + 3.2f * row});
    BuildPallet({-6, 0, -2}, {0.92f, 0.32f, 0.30f});
    BuildPallet({-3.5f, 0, -3.5f}, {0.22f, 0.74f, 0.70f});
    BuildPallet({5, 0, -1}, {0.56f, 0.40f, 0.86f});
    BuildForklift({-1.5f, 0, 1.5f}, 30);
    tallBoxBase = {0, 0, -7};
    Add(*cube_, AddMaterial("TallBox", ShaderKind::Lit, kCardboard), Box(tallBoxBase + Vector3(0, 1, 0), {1, 2, 1}));
    // Needs mainView, since the screen is turned towards that camera.
    BuildMonitor();
}

void TestWarehouse::BuildFloor() {
    const Mesh& floor = AddMesh(Built([](MeshBuilder& b) { b.AddPlane({30, 30}, 6, 6); }, "Floor"));
    Add(floor, AddMaterial("Concrete", ShaderKind::Lit, kConcrete), Matrix4x4::identity());
    const Material& lane = AddMaterial("Lane", ShaderKind::Lit, kLane);
    // Centred at half its thickness, so the stripe rests on the floor and its top is at 0.01,
    // clear of the floor's surface.
    for (float x : {-3.0f, 3.0f}) Add(*cube_, lane, Box({x, 0.005f, 0}, {0.15f, 0.01f, 26}));
    for (int k = 0; k < 5; ++k) Add(*cube_, lane, Box({-9.0f + 4.2f * k, 0.005f, 4.2f}, {2.8f, 0.01f, 0.12f}));
    const Material& wall = AddMaterial("Wall", ShaderKind::Lit, {0.95f, 0.92f, 0.86f});
    Add(*cube_, wall, Box({0, 0.6f, 15}, {30, 1.2f, 0.3f}));
    Add(*cube_, wall, Box({15, 0.6f, 0}, {0.3f, 1.2f, 30}));
    const Mesh& frame = AddMesh(Built([](MeshBuilder& b) { b.AddFrame({2.4f, 2.4f}, 0.14f, 0.02f); }, "Zone"));
    Material& glow = AddMaterial("ZoneGlow", ShaderKind::Emissive, kZoneGreen);
    glow.emissionColor = kZoneGreen * 0.45f;
    Add(frame, glow, Matrix4x4::Translate({5, 0.012f, -1}));
    Material& fill = AddMaterial("ZoneFill", ShaderKind::TransparentUnlit, {kZoneGreen.r, kZoneGreen.g, kZoneGreen.b, 0.22f});
    // Spans heights 0.004 to 0.008, just above the floor. Its 2.2 width is a little more than the
    // frame's opening of 2.4 - 2 * 0.14 = 2.12, so no gap shows at the edge.
    Add(*cube_, fill, Box({5, 0.006f, -1}, {2.2f, 0.004f, 2.2f}));
}

void TestWarehouse::BuildRack(Vector3 at) {
    const Material& post = *rack_;
    const Material& beam = *beam_;
    const Material& card = *card_;
    const Mesh& crate = *crate_;
    for (float x : {-1.3f, 1.3f})
        for (float z : {-0.45f, 0.45f}) Add(*cube_, post, Box(at + Vector3(x, 1.5f, z), {0.1f, 3, 0.1f}));
    // Shelf heights. A beam's top is at y + 0.06, and both crates start there: 0.41 - 0.7 / 2 and
    // 0.36 - 0.6 / 2 are both 0.06.
    for (float y : {0.15f, 1.15f, 2.15f}) {
        for (float z : {-0.45f, 0.45f}) Add(*cube_, beam, Box(at + Vector3(0, y, z), {2.6f, 0.12f, 0.08f}));
        Add(crate, card, Box(at + Vector3(-0.6f, y + 0.41f, 0), {0.9f, 0.7f, 0.8f}, 4));
        Add(crate, card, Box(at + Vector3(0.62f, y + 0.36f, 0), {0.85f, 0.6f, 0.8f}, -6));
    }
}

// Layers rest on each other: runners reach 0.12, boards 0.15, and the load starts at 0.55 - 0.4 =
// 0.15. Each pallet adds its own materials and mesh, so pallets share no material.
void TestWarehouse::BuildPallet(Vector3 at, Color load) {
    const Material& wood = AddMaterial("Wood", ShaderKind::Lit, kWood);
    for (float x : {-0.5f, 0.0f, 0.5f}) Add(*cube_, wood, Box(at + Vector3(x, 0.06f, 0), {0.12f, 0.12f, 1.2f}));
    for (float z : {-0.52f, -0.26f, 0.0f, 0.26f, 0.52f}) Add(*cube_, wood, Box(at + Vector3(0, 0.135f, z), {1.2f, 0.03f, 0.14f}));
    const Mesh& crate = AddMesh(Built([](MeshBuilder& b) { b.AddBevelledBox({1, 1, 1}, 0.05f); }, "Load"));
    Add(crate, AddMaterial("Load", ShaderKind::Lit, load), Box(at + Vector3(0, 0.55f, 0), {1.0f, 0.8f, 1.0f}));
}

void TestWarehouse::BuildForklift(Vector3 at, float yaw) {
    // Parts are placed in the forklift's own space and multiplied by this on the left, so one
    // position and yaw move the whole vehicle.
    const Matrix4x4 root = Matrix4x4::TRS(at, Quaternion::Euler(0, yaw, 0), Vector3::one());
    const Mesh& body = AddMesh(Built([](MeshBuilder& b) { b.AddBevelledBox({1.1f, 0.7f, 1.7f}, 0.12f); }, "Body"));
    const Material& yellow = AddMaterial("BaseMaterial", ShaderKind::Lit, kForkliftYellow);
    const Material& dark = AddMaterial("Dark", ShaderKind::Lit, kDark);
    // The body mesh already has its real size; scaling a unit mesh would stretch the bevels
    // unevenly.
    Add(body, yellow, root * Matrix4x4::Translate({0, 0.55f, 0}));
    Add(*cube_, dark, root * Box({0, 0.75f, -0.85f}, {1.1f, 0.55f, 0.3f}));
    for (float x : {-0.45f, 0.45f})
        for (float z : {-0.5f, 0.35f}) Add(*cube_, dark, root * Box({x, 1.55f, z}, {0.06f, 1.3f, 0.06f}));
    Add(*cube_, dark, root * Box({0, 2.2f, -0.08f}, {1.0f, 0.06f, 1.0f}));
    Add(*cube_, dark, root * Box({0, 1.05f, -0.3f}, {0.5f, 0.12f, 0.45f}));
    const Material& mast = AddMaterial("Mast", ShaderKind::Lit, {0.38f, 0.40f, 0.44f});
    for (float x : {-0.35f, 0.35f}) Add(*cube_, mast, root * Box({x, 1.2f, 0.95f}, {0.1f, 2.3f, 0.12f}));
    for (float x : {-0.25f, 0.25f}) Add(*cube_, dark, root * Box({x, 0.08f, 1.55f}, {0.12f, 0.05f, 1.1f}));
    const Mesh& wheel = AddMesh(Built([](MeshBuilder& b) { b.AddWheel(0.3f, 0.22f); }, "Wheel"));
    const Material& white = AddMaterial("Wheel", ShaderKind::Lit, Color::white());
    // The wheel's centre is one radius, 0.3, above the floor, so the tyre touches it.
    for (float x : {-0.6f, 0.6f})
        for (float z : {-0.55f, 0.6f}) Add(wheel, white, root * Matrix4x4::Translate({x, 0.3f, z}));
}

void TestWarehouse::BuildMonitor() {
    monitor = std::make_shared<RenderTexture>(320, 192);
    monitor->name = "Monitor";
    const Mesh& quad = AddMesh(Built([](MeshBuilder& b) { b.AddQuad({2.5f, 1.5f}); }, "Screen"));
    Material& screen = AddMaterial("Screen", ShaderKind::Unlit, Color::white());
    // The material shares ownership of the texture that MonitorCamera draws into, which links the
    // two views.
    screen.mainTexture = monitor;
    // Facing the main camera: the quad's front looks along -Z.
    const Vector3 forward = mainView.inverse().MultiplyVector(Vector3::forward());
    // Dropping the height keeps the screen upright although the camera looks down; normalising
    // restores unit length, which the post's offset below depends on.
    const Vector3 flat = Vector3(forward.x, 0, forward.z).normalized();
    monitorCenter = {8, 1.6f, -6};
    Add(quad, screen, Matrix4x4::TRS(monitorCenter, Quaternion::LookRotation(flat), Vector3::one()));
    // The post's centre is at height 0.4, so its top at 0.85 meets the screen's lower edge, 1.6 -
    // 0.75. It is set 0.05 behind the screen as the camera sees it.
    Add(*cube_, AddMaterial("Post", ShaderKind::Lit, kDark), Box(monitorCenter - Vector3(0, 1.2f, 0) + flat * 0.05f, {0.12f, 0.9f, 0.12f}));
    const Mesh& ball = AddMesh(Built([](MeshBuilder& b) { b.AddSphere(1, 20, 12); }, "Ball"));
    Add(ball, AddMaterial("Ball", ShaderKind::Unlit, {0.95f, 0.12f, 0.12f}), Matrix4x4::Translate(kMonitorTarget));
}

RenderCamera TestWarehouse::MainCamera() const {
    RenderCamera camera;
    camera.worldToCamera = mainView;
    camera.orthographic = true;
    camera.orthographicSize = 7.5f;
    camera.nearClip = 0.3f;
    camera.farClip = 200;
    camera.clearColor = kSky;
    return camera;
}

RenderCamera TestWarehouse::MonitorCamera() const {
    RenderCamera camera;
    // Five units before the ball on the -Z side, looking along +Z. The half height of 1.5 leaves a
    // margin round the ball's radius of 1.
    camera.worldToCamera = Matrix4x4::Translate(kMonitorTarget - Vector3(0, 0, 5)).inverse();
    camera.orthographic = true;
    camera.orthographicSize = 1.5f;
    camera.nearClip = 0.1f;
    camera.farClip = 20;
    // A plain pointer, so the camera must not be used after the scene is gone.
    camera.target = monitor.get();
    camera.clearColor = {0.1f, 0.8f, 0.2f};
    camera.depth = -1;
    return camera;
}

// Gives pixel coordinates with y counted down from the top of the image. With a full viewport of
// 640 by 360, a point in the middle of the view gives (320, 180) and one on the upper edge gives y
// = 0.
Vector2 TestWarehouse::ToPixel(const RenderCamera& camera, Vector3 world, int width, int height) {
    const Rect v = camera.PixelViewport(width, height);
    // Takes the aspect from the viewport in pixels, not from the whole target, so it also holds
    // for a camera that fills part of the image.
    const Vector3 ndc = (camera.ProjectionMatrix(v.width / v.height) * camera.worldToCamera).MultiplyPoint(world);
    const float x = v.x + (ndc.x * 0.5f + 0.5f) * v.width;
    const float yUp = v.y + (ndc.y * 0.5f + 0.5f) * v.height;
    // Flips against the full target height, since yUp already includes the viewport's offset.
    return {x, height - yUp};
}
