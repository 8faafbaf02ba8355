// Texture: an image in memory (32-bit pixels with alpha), decoded from PNG or JPEG files or bytes, made
// by the text renderer, or read back from a frame. Renderers upload it on first use and again
// after its pixels change (see version()). The SDL surface behind it stays out of this header so
// game code compiles without SDL.
#pragma once

#include "Platform/Engine/Render/Color.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct SDL_Surface;

namespace Platform::Engine {

// An image that cannot be read, decoded or written; the message names the file and the cause.
class TextureError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class Texture
{
    struct Key
    {
        explicit Key() = default;
    };

public:
    // Takes ownership of a 32-bit ARGB surface (use the factories).
    Texture(Key, SDL_Surface* surface, std::string name);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Decodes a PNG or JPEG file. Throws TextureError naming the file.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& file);
    // Decodes PNG or JPEG bytes; `name` names them in errors.
    static std::shared_ptr<Texture> FromBytes(const std::vector<uint8_t>& bytes, std::string name);
    // A width x height texture filled with `fill`. Throws std::invalid_argument for a size below 1.
    static std::shared_ptr<Texture> Create(int width, int height, Color fill = Color::Clear(), std::string name = {});
    // Adopts a surface of any format (converted to 32-bit ARGB; the original is freed). For backends.
    static std::shared_ptr<Texture> Adopt(SDL_Surface* surface, std::string name);
    // A second texture with the same pixels, for a caller that needs an instance of its own.
    std::shared_ptr<Texture> Clone(std::string name = {}) const;

    int width() const;
    int height() const;
    const std::string& name() const { return m_Name; }
    // Unique per texture of the process; renderers key their uploads by it.
    uint64_t id() const { return m_Id; }
    // Goes up whenever the pixels change.
    uint64_t version() const { return m_Version; }

    Color GetPixel(int x, int y) const; // (0, 0) is the top-left pixel; throws std::out_of_range outside
    void SetPixel(int x, int y, Color color);

    std::vector<uint8_t> EncodePng() const;
    // quality 1..100.
    std::vector<uint8_t> EncodeJpeg(int quality = 90) const;
    // Throws TextureError naming the file.
    void SavePng(const std::filesystem::path& file) const;

    SDL_Surface* NativeSurface() const { return m_Surface; }

private:
    SDL_Surface* m_Surface;
    std::string m_Name;
    uint64_t m_Id;
    uint64_t m_Version = 1;
};

} // namespace Platform::Engine
