// The shadows of Low and Medium quality: a soft dark ellipse on the ground
// under every body that can move (the forklift, pallets, knocked-over
// props), turned with it and as large as its footprint. Bodies hung on
// another by a joint (the forks' carriage) share their holder's blob, and
// large fixed fittings have no body to give one. Far cheaper than a shadow
// map on a software rasteriser, and it still shows where things stand.
#pragma once
#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderFrame.h"

class MeshRenderer;
class Rigidbody;

class BlobShadows {
public:
    BlobShadows();
    // Appends one blob item per body seen among `renderers` to `items`;
    // the blobs point at this object's mesh and material.
    void Collect(const std::vector<MeshRenderer*>& renderers, std::vector<RenderItem>& items, float strength,
                 Vector3 sunDirection);

    // The ground below `from` (the nearest surface without a body), or
    // `fallback` when there is none or no physics.
    static float GroundBelow(Vector3 from, float fallback);

private:
    struct Body {
        Rigidbody* body;
        Matrix4x4 pose;   // the body's yaw and position
        Bounds local;     // its renderers' box in that frame
        bool empty = true;
        uint32_t layer;
    };
    static Rigidbody* Owner(const MeshRenderer& renderer);
    static void Add(Body& body, const Mesh& mesh, const Matrix4x4& model);
    RenderItem Blob(const Body& body, Vector3 sunDirection) const;

    std::shared_ptr<Mesh> mesh_;
    Material material_;
};
