/*
 * Reads and writes PNG files through stb_image and keeps pixels as tightly packed rows of four
 * bytes, the layout At, WritePng and ReadPng share.
 */
#include "engine/render/RgbaImage.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace engine {

glm::vec4 RgbaImage::At(int x, int y) const {
    // The caller keeps x and y inside the picture. At width 10, pixel (3, 2) starts at byte (2 *
    // 10 + 3) * 4 = 92.
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return glm::vec4(pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]) / 255.0F;
}

Status RgbaImage::WritePng(const std::filesystem::path& file) const {
    if (width <= 0 || height <= 0 ||
        stbi_write_png(file.string().c_str(), width, height, 4, pixels.data(), width * 4) == 0) {
        return Status::Error("cannot write the picture " + file.string());
    }
    return Status::Ok();
}

Status RgbaImage::ReadPng(const std::filesystem::path& file, RgbaImage& out) {
    int channels = 0;
    // The final 4 asks for four channels whatever the file holds, so the copy below can count on
    // width * height * 4 bytes.
    stbi_uc* data = stbi_load(file.string().c_str(), &out.width, &out.height, &channels, 4);
    if (data == nullptr) {
        return Status::Error("cannot read the picture " + file.string());
    }
    out.pixels.assign(data,
                      data + static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    stbi_image_free(data);
    return Status::Ok();
}

}  // namespace engine
