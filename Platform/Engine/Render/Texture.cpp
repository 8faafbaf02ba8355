// Texture: decoding and encoding through SDL2_image, pixel access on the 32-bit ARGB surface (the
// format SDL blits fastest, so the software renderer draws it without conversion).
#include "Platform/Engine/Render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <fstream>

namespace Platform::Engine {

namespace {

// Turns image files, encoded bytes or a plain fill into textures that each own one 32-bit ARGB
// surface, and writes them back as PNG or JPEG. Decoded images pass through a single adopting step
// that converts the format, so pixel access can count on four bytes per pixel. Encoding goes
// through a small in-memory writer. Ids come from an atomic counter starting at 1, which leaves 0
// free to mean no texture in the renderer's commands.
uint64_t nextTextureId()
{
    static std::atomic<uint64_t> next{1};
    return next++;
}

// Takes over the surface: it comes back as it is when already ARGB, otherwise it is freed once
// converted, even when the conversion failed. The caller must use only the returned pointer
// afterwards.
SDL_Surface* toRgba(SDL_Surface* surface, const std::string& name)
{
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
        return surface;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (converted == nullptr) {
        throw TextureError("texture " + name + ": cannot convert to 32-bit ARGB: " + SDL_GetError());
    }
    return converted;
}

// Collects what SDL_image writes through an SDL_RWops.
struct ByteSink
{
    std::vector<uint8_t> Bytes;
};

// The writer keeps a bare pointer to the sink, so the sink must outlive it. Closing the writer
// frees the SDL_RWops alone and leaves the collected bytes with the caller.
SDL_RWops* makeSink(ByteSink& sink)
{
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) {
        throw TextureError(std::string("cannot allocate an image writer: ") + SDL_GetError());
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &sink;
    rw->size = [](SDL_RWops* ctx) -> Sint64 {
        return static_cast<Sint64>(static_cast<ByteSink*>(ctx->hidden.unknown.data1)->Bytes.size());
    };
    // PNG and JPEG writers only append.
    rw->seek = [](SDL_RWops* ctx, Sint64, int whence) -> Sint64 {
        auto* s = static_cast<ByteSink*>(ctx->hidden.unknown.data1);
        // The offset is ignored and the end reported, which is also the current position, so
        // asking where the writer stands works. Seeking from the start is refused with -1.
        return whence == RW_SEEK_END || whence == RW_SEEK_CUR ? static_cast<Sint64>(s->Bytes.size()) : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
        auto* s = static_cast<ByteSink*>(ctx->hidden.unknown.data1);
        const auto* bytes = static_cast<const uint8_t*>(data);
        s->Bytes.insert(s->Bytes.end(), bytes, bytes + size * count);
        // SDL expects the number of objects written, not bytes; a smaller number than count would
        // read as a failed write.
        return count;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    return rw;
}

} // namespace

Texture::Texture(Key, SDL_Surface* surface, std::string name)
    : m_Surface(surface), m_Name(std::move(name)), m_Id(nextTextureId())
{
}

Texture::~Texture()
{
    SDL_FreeSurface(m_Surface);
}

// Ownership of the surface passes in here, and its pixels may be replaced by a converted copy.
std::shared_ptr<Texture> Texture::Adopt(SDL_Surface* surface, std::string name)
{
    if (surface == nullptr) {
        throw TextureError("texture " + name + ": no image");
    }
    SDL_Surface* rgba = toRgba(surface, name);
    return std::make_shared<Texture>(Key{}, rgba, std::move(name));
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file)
{
    // With an error code the check doesn't throw its own exception: a path that cannot be examined
    // is reported as not found, as a TextureError like the other failures.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        throw TextureError("image file " + file.string() + ": not found");
    }
    SDL_Surface* surface = IMG_Load(file.string().c_str());
    if (surface == nullptr) {
        throw TextureError("image file " + file.string() + ": not a PNG or JPEG image (" + IMG_GetError() + ")");
    }
    return Adopt(surface, file.string());
}

std::shared_ptr<Texture> Texture::FromBytes(const std::vector<uint8_t>& bytes, std::string name)
{
    if (bytes.empty()) {
        throw TextureError("image " + name + ": no bytes");
    }
    // SDL reads straight from the caller's vector without copying it, which is enough because
    // decoding finishes before this function returns.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the reader, whether decoding succeeds or not.
    SDL_Surface* surface = rw != nullptr ? IMG_Load_RW(rw, 1) : nullptr;
    if (surface == nullptr) {
        throw TextureError("image " + name + ": not a PNG or JPEG image (" + IMG_GetError() + ")");
    }
    return Adopt(surface, std::move(name));
}

std::shared_ptr<Texture> Texture::Create(int width, int height, Color fill, std::string name)
{
    if (width < 1 || height < 1) {
        throw std::invalid_argument("Texture::Create: size " + std::to_string(width) + " x " + std::to_string(height));
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        throw TextureError("texture " + name + ": " + SDL_GetError());
    }
    // SDL_FillRect writes the colour without blending, so a transparent fill really sets the
    // alpha. The surface is made as ARGB and needs no conversion.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, fill.R8(), fill.G8(), fill.B8(), fill.A8()));
    return std::make_shared<Texture>(Key{}, surface, std::move(name));
}

// The copy gets an id of its own, so a renderer keeps a separate upload for it and changing one
// texture leaves the other alone. An empty name takes over this texture's name.
std::shared_ptr<Texture> Texture::Clone(std::string name) const
{
    SDL_Surface* copy = SDL_DuplicateSurface(m_Surface);
    if (copy == nullptr) {
        throw TextureError("texture " + m_Name + ": cannot copy: " + SDL_GetError());
    }
    return std::make_shared<Texture>(Key{}, copy, name.empty() ? m_Name : std::move(name));
}

int Texture::width() const
{
    return m_Surface->w;
}

int Texture::height() const
{
    return m_Surface->h;
}

Color Texture::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_Surface->w || y >= m_Surface->h) {
        throw std::out_of_range("Texture::GetPixel: (" + std::to_string(x) + ", " + std::to_string(y) + ") outside " +
                                std::to_string(m_Surface->w) + " x " + std::to_string(m_Surface->h));
    }
    // Rows are pitch bytes apart, which can be more than width * 4. With a pitch of 40, pixel (3,
    // 2) starts at byte 2 * 40 + 3 * 4 = 92.
    const auto* row = static_cast<const uint8_t*>(m_Surface->pixels) + static_cast<ptrdiff_t>(y) * m_Surface->pitch;
    Uint32 pixel;
    // Copying the four bytes avoids reading them through a pointer of another type.
    SDL_memcpy(&pixel, row + x * 4, 4);
    Uint8 r, g, b, a;
    SDL_GetRGBA(pixel, m_Surface->format, &r, &g, &b, &a);
    return Color::FromBytes(r, g, b, a);
}

void Texture::SetPixel(int x, int y, Color color)
{
    if (x < 0 || y < 0 || x >= m_Surface->w || y >= m_Surface->h) {
        throw std::out_of_range("Texture::SetPixel: (" + std::to_string(x) + ", " + std::to_string(y) + ") outside");
    }
    auto* row = static_cast<uint8_t*>(m_Surface->pixels) + static_cast<ptrdiff_t>(y) * m_Surface->pitch;
    const Uint32 pixel = SDL_MapRGBA(m_Surface->format, color.R8(), color.G8(), color.B8(), color.A8());
    SDL_memcpy(row + x * 4, &pixel, 4);
    // The renderer compares this version with that of its upload and sends the pixels again when
    // they differ. It rises even when the colour written was there already.
    ++m_Version;
}

std::vector<uint8_t> Texture::EncodePng() const
{
    ByteSink sink;
    // The 1 has SDL_image close the writer when done, so it is gone before the sink leaves scope.
    if (IMG_SavePNG_RW(m_Surface, makeSink(sink), 1) != 0) {
        throw TextureError("texture " + m_Name + ": PNG encoding failed: " + IMG_GetError());
    }
    // A member of a local is not moved on return by itself; without the move the whole image would
    // be copied.
    return std::move(sink.Bytes);
}

std::vector<uint8_t> Texture::EncodeJpeg(int quality) const
{
    ByteSink sink;
    // Quality is held to 1..100: 0 becomes 1 and 250 becomes 100.
    if (IMG_SaveJPG_RW(m_Surface, makeSink(sink), 1, quality < 1 ? 1 : quality > 100 ? 100 : quality) != 0) {
        throw TextureError("texture " + m_Name + ": JPEG encoding failed: " + IMG_GetError());
    }
    return std::move(sink.Bytes);
}

void Texture::SavePng(const std::filesystem::path& file) const
{
    // Encoding comes before opening, because opening truncates: if encoding throws, an existing
    // file keeps its contents.
    const auto bytes = EncodePng();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Closing writes out what is still buffered, so this one check after it covers a failed open,
    // write or final flush.
    if (!out) {
        throw TextureError("screenshot file " + file.string() + ": cannot be written");
    }
}

} // namespace Platform::Engine
