#include "platform/render/Renderer.h"

#include <algorithm>

// Low, Medium, High, Ultra. Low and Medium put a soft blob under each body
// instead of a map. High's 1024 map costs a software rasteriser a fifth
// less than a 2048 one (a quarter of the memory to clear, copy and read);
// Ultra draws 2048 and filters it with four taps.
int Renderer::ShadowResolution(int qualityLevel) {
    static const int kSizes[] = {0, 0, 1024, 2048};
    return kSizes[std::clamp(qualityLevel, 0, 3)];
}

int Renderer::ShadowTaps(int qualityLevel) { return std::clamp(qualityLevel, 0, 3) == 3 ? 4 : 1; }

bool Renderer::BlobShadows(int qualityLevel) { return std::clamp(qualityLevel, 0, 3) < 2; }

bool Renderer::SoftwareRasterizer(std::string_view rendererName) {
    for (std::string_view name : {"llvmpipe", "softpipe", "swrast", "SwiftShader"})
        if (rendererName.find(name) != std::string_view::npos) return true;
    return false;
}

int Renderer::MsaaSamples(int qualityLevel) {
    static const int kSamples[] = {0, 0, 2, 4};
    return kSamples[std::clamp(qualityLevel, 0, 3)];
}

float Renderer::RenderScale(int qualityLevel) { return std::clamp(qualityLevel, 0, 3) == 0 ? 0.5f : 1.0f; }
