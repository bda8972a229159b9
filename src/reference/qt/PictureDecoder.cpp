#include "PictureDecoder.h"

#include "base/FileIo.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

// Both libraries report a fatal error by calling a handler that must not return; ours jump back to
// a setjmp in a small function that holds nothing but plain data, so the jump skips no destructor.
// Everything with a destructor (the QImage and the row table) lives in the caller's frame, and is
// made by noexcept helpers that have returned before any later jump.

namespace {

bool SizeAllowed(uint64_t width, uint64_t height) {
    return width > 0 && height > 0 && width <= static_cast<uint64_t>(MaxPictureSide) &&
           height <= static_cast<uint64_t>(MaxPictureSide) && width * height <= static_cast<uint64_t>(MaxPicturePixels);
}

// Where a decoder puts the picture: made once the size is known.
struct PictureTarget {
    QImage image;
    std::vector<uint8_t*> rows;
};

bool PrepareTarget(PictureTarget* target, int width, int height, QImage::Format format) noexcept {
    try {
        target->image = QImage(width, height, format);
        if (target->image.isNull()) return false;
        target->rows.resize(static_cast<size_t>(height));
        for (int y = 0; y < height; ++y)
            target->rows[static_cast<size_t>(y)] = target->image.scanLine(y);
        return true;
    } catch (...) {
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// PNG

struct PngSource {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

void PngReadFromMemory(png_structp png, png_bytep out, size_t n) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (n > source->size - source->pos) png_error(png, "truncated");
    std::memcpy(out, source->data + source->pos, n);
    source->pos += n;
}

void PngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void PngWarning(png_structp, png_const_charp) {}

bool DecodePngInto(PngSource* source, PictureTarget* target) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, source, PngReadFromMemory);
    png_set_user_limits(png, MaxPictureSide, MaxPictureSide);
    // Ancillary chunks (text, colour profiles) may not take more than this, however they unpack.
    png_set_chunk_malloc_max(png, 8u * 1024u * 1024u);
    png_set_chunk_cache_max(png, 1000);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int depth = 0, colourType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colourType, &interlace, nullptr, nullptr);
    if (!SizeAllowed(width, height)) png_error(png, "picture too large");

    // Every colour type and depth becomes 8-bit RGB plus an alpha or filler byte.
    const bool alpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    png_set_expand(png); // palette to RGB, grey below 8 bits to 8, tRNS to an alpha channel
    if (depth == 16) png_set_scale_16(png);
    if ((colourType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    if (!alpha) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) png_error(png, "unexpected row layout");

    if (!PrepareTarget(target, static_cast<int>(width), static_cast<int>(height),
                       alpha ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888))
        png_error(png, "out of memory");
    png_read_image(png, target->rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// ---------------------------------------------------------------------------------------------
// JPEG

// A progressive file can hold any number of scans, each of which re-reads the whole picture; real
// encoders use about ten.
constexpr int MaxJpegScans = 500;

struct JpegErrors {
    jpeg_error_mgr mgr;
    jmp_buf jump;
};

void JpegErrorExit(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    longjmp(errors->jump, 1);
}

void JpegOutputMessage(j_common_ptr) {}

// Warnings that mean the compressed data are damaged make the picture invalid; the harmless ones
// (stray bytes before a marker, odd header versions) are ignored. Nothing is printed.
void JpegEmitMessage(j_common_ptr cinfo, int level) {
    if (level >= 0) return;
    ++cinfo->err->num_warnings;
    switch (cinfo->err->msg_code) {
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_JPEG_EOF:
    case JWRN_NOT_SEQUENTIAL:
        cinfo->err->error_exit(cinfo);
        break;
    default:
        break;
    }
}

void JpegProgress(j_common_ptr cinfo) {
    if (cinfo->is_decompressor && reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > MaxJpegScans)
        cinfo->err->error_exit(cinfo);
}

// A memory source whose end is an error: libjpeg's own would pad a truncated file with an end
// marker and return a half-grey picture.
void JpegSourceInit(j_decompress_ptr) {}
boolean JpegSourceFill(j_decompress_ptr cinfo) {
    ERREXIT(cinfo, JERR_INPUT_EOF);
    return FALSE;
}
void JpegSourceSkip(j_decompress_ptr cinfo, long count) {
    if (count <= 0) return;
    jpeg_source_mgr* source = cinfo->src;
    if (static_cast<unsigned long>(count) > source->bytes_in_buffer) ERREXIT(cinfo, JERR_INPUT_EOF);
    source->next_input_byte += count;
    source->bytes_in_buffer -= static_cast<size_t>(count);
}
void JpegSourceTerm(j_decompress_ptr) {}

struct JpegContext {
    jpeg_decompress_struct cinfo;
    JpegErrors errors;
    jpeg_source_mgr source;
    jpeg_progress_mgr progress;
};

// One CMYK row to RGB. Adobe's encoders store the inks inverted (255 = no ink), which their marker
// tells; others store them plainly.
void CmykRowToRgb(const JSAMPLE* in, uint8_t* out, JDIMENSION width, bool inverted) {
    for (JDIMENSION x = 0; x < width; ++x, in += 4, out += 3) {
        int c = in[0], m = in[1], y = in[2], k = in[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        out[0] = static_cast<uint8_t>(c * k / 255);
        out[1] = static_cast<uint8_t>(m * k / 255);
        out[2] = static_cast<uint8_t>(y * k / 255);
    }
}

bool DecodeJpegInto(const uint8_t* data, size_t size, JpegContext* ctx, PictureTarget* target) {
    jpeg_decompress_struct* cinfo = &ctx->cinfo;
    cinfo->err = jpeg_std_error(&ctx->errors.mgr);
    ctx->errors.mgr.error_exit = JpegErrorExit;
    ctx->errors.mgr.output_message = JpegOutputMessage;
    ctx->errors.mgr.emit_message = JpegEmitMessage;
    if (setjmp(ctx->errors.jump)) {
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    jpeg_create_decompress(cinfo);

    ctx->source.next_input_byte = data;
    ctx->source.bytes_in_buffer = size;
    ctx->source.init_source = JpegSourceInit;
    ctx->source.fill_input_buffer = JpegSourceFill;
    ctx->source.skip_input_data = JpegSourceSkip;
    ctx->source.resync_to_restart = jpeg_resync_to_restart;
    ctx->source.term_source = JpegSourceTerm;
    cinfo->src = &ctx->source;
    ctx->progress.progress_monitor = JpegProgress;
    cinfo->progress = &ctx->progress;

    jpeg_read_header(cinfo, TRUE);
    if (!SizeAllowed(cinfo->image_width, cinfo->image_height)) ERREXIT(cinfo, JERR_IMAGE_TOO_BIG);

    QImage::Format format = QImage::Format_RGB888;
    bool cmyk = false;
    switch (cinfo->jpeg_color_space) {
    case JCS_GRAYSCALE:
        cinfo->out_color_space = JCS_GRAYSCALE;
        format = QImage::Format_Grayscale8;
        break;
    case JCS_RGB:
    case JCS_YCbCr:
        cinfo->out_color_space = JCS_RGB;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        cinfo->out_color_space = JCS_CMYK;
        cmyk = true;
        break;
    default:
        ERREXIT(cinfo, JERR_CONVERSION_NOTIMPL);
    }
    jpeg_start_decompress(cinfo);
    const int components = cmyk ? 4 : (format == QImage::Format_Grayscale8 ? 1 : 3);
    if (cinfo->output_components != components || !SizeAllowed(cinfo->output_width, cinfo->output_height))
        ERREXIT(cinfo, JERR_IMAGE_TOO_BIG);
    if (!PrepareTarget(target, static_cast<int>(cinfo->output_width), static_cast<int>(cinfo->output_height), format))
        ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);

    // CMYK rows go through a buffer from libjpeg's own pool, freed with the decompressor.
    JSAMPARRAY cmykRow = nullptr;
    if (cmyk)
        cmykRow =
            (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE, cinfo->output_width * 4, 1);
    while (cinfo->output_scanline < cinfo->output_height) {
        const JDIMENSION y = cinfo->output_scanline;
        if (cmyk) {
            if (jpeg_read_scanlines(cinfo, cmykRow, 1) != 1) ERREXIT(cinfo, JERR_INPUT_EOF);
            CmykRowToRgb(cmykRow[0], target->rows[y], cinfo->output_width, cinfo->saw_Adobe_marker);
        } else {
            JSAMPROW row = target->rows[y];
            if (jpeg_read_scanlines(cinfo, &row, 1) != 1) ERREXIT(cinfo, JERR_INPUT_EOF);
        }
    }
    jpeg_finish_decompress(cinfo);
    jpeg_destroy_decompress(cinfo);
    return true;
}

bool EndsWithNoCase(const std::string& text, const char* suffix) {
    const size_t n = std::strlen(suffix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        char c = text[text.size() - n + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

} // namespace

PictureFormat PictureFormatOf(const std::string& path) {
    if (EndsWithNoCase(path, ".png")) return PictureFormat::Png;
    if (EndsWithNoCase(path, ".jpg") || EndsWithNoCase(path, ".jpeg")) return PictureFormat::Jpeg;
    return PictureFormat::Unknown;
}

QImage DecodePng(const uint8_t* data, size_t size) {
    if (data == nullptr || size < 8 || png_sig_cmp(data, 0, 8) != 0) return {};
    PngSource source{data, size, 0};
    PictureTarget target;
    if (!DecodePngInto(&source, &target)) return {};
    return target.image;
}

QImage DecodeJpeg(const uint8_t* data, size_t size) {
    // Every JPEG file starts with a start-of-image marker.
    if (data == nullptr || size < 4 || data[0] != 0xFF || data[1] != 0xD8) return {};
    auto ctx = std::make_unique<JpegContext>();
    std::memset(static_cast<void*>(ctx.get()), 0, sizeof(JpegContext));
    PictureTarget target;
    if (!DecodeJpegInto(data, size, ctx.get(), &target)) return {};
    return target.image;
}

LoadedPicture LoadPicture(const std::string& path) {
    LoadedPicture result;
    const PictureFormat format = PictureFormatOf(path);
    if (format == PictureFormat::Unknown) {
        result.status = PictureLoadStatus::UnknownExtension;
        return result;
    }
    IoStatus io;
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, io, MaxPictureFileBytes)) {
        result.error = io.take();
        // A file too large to be read is there; it just cannot be a picture we accept.
        result.status = result.error == EFBIG ? PictureLoadStatus::NotAPicture : PictureLoadStatus::FileError;
        return result;
    }
    result.image = format == PictureFormat::Png ? DecodePng(bytes) : DecodeJpeg(bytes);
    result.status = result.image.isNull() ? PictureLoadStatus::NotAPicture : PictureLoadStatus::Loaded;
    return result;
}
