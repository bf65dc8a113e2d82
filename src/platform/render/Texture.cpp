/*
 * Sets the sampling modes, taking a new revision only when a value really changes.
 */
#include "platform/render/Texture.h"

void Texture::SetFilterMode(FilterMode mode) {
    if (mode == filterMode_) return;
    filterMode_ = mode;
    Touch();
}

void Texture::SetWrapMode(WrapMode mode) {
    if (mode == wrapMode_) return;
    wrapMode_ = mode;
    Touch();
}
