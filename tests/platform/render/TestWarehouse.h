// A small warehouse built from the procedural shapes, for renderer tests and
// timings: floor with lane markings, racks with boxes, pallets, a delivery
// frame, a forklift, and a screen showing a second camera's picture.
#pragma once
#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"

class TestWarehouse {
public:
    // `rackRows` rows of racks along X; 3 gives about 300 items.
    explicit TestWarehouse(int rackRows = 1);

    std::vector<RenderItem> items;
    RenderEnvironment environment;

    // The game's view: orthographic, pitched 30 degrees, turned 45.
    RenderCamera MainCamera() const;
    // Looks at the test target far from the warehouse into the monitor texture.
    RenderCamera MonitorCamera() const;

    std::shared_ptr<RenderTexture> monitor;
    Vector3 tallBoxBase;     // centre of the bottom of a lone 1 x 2 x 1 box
    Vector3 monitorCenter;   // the screen quad's centre, facing the main camera
    Matrix4x4 mainView;      // worldToCamera of MainCamera

    // Pixel (from the top-left) where a world point shows in a frame.
    static Vector2 ToPixel(const RenderCamera& camera, Vector3 world, int width, int height);

    Material& AddMaterial(const char* name, ShaderKind shader, Color color);
    const Mesh& AddMesh(Mesh mesh);
    void Add(const Mesh& mesh, const Material& material, const Matrix4x4& model, uint32_t layer = 0);

private:
    void BuildFloor();
    void BuildRack(Vector3 at);
    void BuildPallet(Vector3 at, Color load);
    void BuildForklift(Vector3 at, float yaw);
    void BuildMonitor();

    std::vector<std::unique_ptr<Mesh>> meshes_;
    std::vector<std::unique_ptr<Material>> materials_;
    const Mesh* cube_ = nullptr;
    const Mesh* crate_ = nullptr;
    const Material *rack_ = nullptr, *beam_ = nullptr, *card_ = nullptr;
    int rackRows_;
};
