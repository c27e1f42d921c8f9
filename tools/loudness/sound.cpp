/*
 * Moves sound between files and the interleaved float samples of Sound. The WAV and raw readers
 * load the whole file as bytes and share Samples16 for the conversion, while Ogg Vorbis goes
 * through libvorbisfile. WriteWave does the reverse of ReadWave, building header and samples in
 * memory before writing them in one go.
 */
#include "sound.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace {

constexpr float FULL_SCALE = 32768.0f;

// A file that cannot be opened gives an empty vector, not an error, so the callers have to tell
// the two apart.
std::vector<uint8_t> Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts from the highest byte and shifts down to the lowest: 0x34 0x12 gives 0x1234. The caller
// keeps at + count within the bytes, and count is at most 4.
uint32_t Little(const std::vector<uint8_t>& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = value << 8 | bytes[at + static_cast<size_t>(i)];
    }
    return value;
}

std::vector<float> Samples16(const std::vector<uint8_t>& bytes, size_t from, size_t count) {
    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i) {
        // The cast to int16_t brings the sign back: 0xFFFF becomes -1, not 65535.
        samples[i] = static_cast<int16_t>(Little(bytes, from + 2 * i, 2)) / FULL_SCALE;
    }
    return samples;
}

void PutLittle(std::vector<uint8_t>& out, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

} // namespace

std::optional<Sound> ReadWave(const std::filesystem::path& path, std::string& problem) {
    const std::vector<uint8_t> bytes = Bytes(path);
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
        std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE") {
        problem = path.string() + " is not a WAV file";
        return std::nullopt;
    }
    Sound sound;
    int32_t bits = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string tag(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                              bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
        const size_t size = Little(bytes, at + 4, 4);
        const size_t body = at + 8;
        // A chunk may claim more than the file holds; only the bytes present are read.
        const size_t length = std::min(size, bytes.size() - body);
        // Format 1 is PCM. The 16 bytes reach to the end of the bit depth at offset 14.
        if (tag == "fmt " && length >= 16 && Little(bytes, body, 2) == 1) {
            sound.channels = static_cast<int32_t>(Little(bytes, body + 2, 2));
            sound.rate = static_cast<int32_t>(Little(bytes, body + 4, 4));
            // The depth stays 0 until a format chunk is read, so a data chunk that comes before it
            // is passed over.
            bits = static_cast<int32_t>(Little(bytes, body + 14, 2));
        } else if (tag == "data" && bits == 16 && sound.channels > 0) {
            sound.samples = Samples16(bytes, body, length / 2);
            return sound;
        }
        // Chunks start on even offsets: one of 5 bytes is followed by a pad byte.
        at = body + size + size % 2;
    }
    problem = path.string() + " holds no 16-bit PCM samples";
    return std::nullopt;
}

std::optional<Sound> ReadRaw(const std::filesystem::path& path, int32_t rate, int32_t channels,
                             std::string& problem) {
    std::error_code error;
    // Checked here because an unreadable path would otherwise look like an empty recording. The
    // overload with an error code does not throw.
    if (!std::filesystem::is_regular_file(path, error)) {
        problem = "cannot read " + path.string();
        return std::nullopt;
    }
    const std::vector<uint8_t> bytes = Bytes(path);
    return Sound{rate, channels, Samples16(bytes, 0, bytes.size() / 2)};
}

std::optional<Sound> ReadOgg(const std::filesystem::path& path, std::string& problem) {
    OggVorbis_File file;
    if (ov_fopen(path.string().c_str(), &file) != 0) {
        problem = path.string() + " is not an Ogg Vorbis file";
        return std::nullopt;
    }
    const vorbis_info* info = ov_info(&file, -1);
    Sound sound{static_cast<int32_t>(info->rate), info->channels, {}};
    int section = 0;
    for (;;) {
        float** channels = nullptr;
        const long frames = ov_read_float(&file, &channels, 4096, &section);
        // Zero is the end of the stream; a negative error code stops the reading too, and what was
        // decoded up to there is kept.
        if (frames <= 0) {
            break;
        }
        for (long i = 0; i < frames; ++i) {
            for (int c = 0; c < sound.channels; ++c) {
                // The decoder gives one array per channel and owns them, so the samples are
                // interleaved into the sound before the next read.
                sound.samples.push_back(channels[c][i]);
            }
        }
    }
    ov_clear(&file);
    return sound;
}

bool WriteWave(const std::filesystem::path& path, const Sound& sound) {
    const auto dataSize = static_cast<uint32_t>(sound.samples.size() * 2);
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own first 8 bytes: the header is 44 bytes long, hence 36 plus
    // the samples.
    PutLittle(out, 36 + dataSize, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2); // PCM
    PutLittle(out, static_cast<uint32_t>(sound.channels), 2);
    PutLittle(out, static_cast<uint32_t>(sound.rate), 4);
    PutLittle(out, static_cast<uint32_t>(sound.rate * sound.channels * 2), 4);
    PutLittle(out, static_cast<uint32_t>(sound.channels * 2), 2);
    PutLittle(out, 16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutLittle(out, dataSize, 4);
    for (float s : sound.samples) {
        // A sample of 1.0 scales to 32768, which 16 bits cannot hold; without the clamp it would
        // wrap to the lowest value.
        const long value = std::lround(std::clamp(s * FULL_SCALE, -32768.0f, 32767.0f));
        PutLittle(out, static_cast<uint16_t>(static_cast<int16_t>(value)), 2);
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}
