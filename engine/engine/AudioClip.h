#pragma once
#include <memory>
#include <string>

struct Mix_Chunk;

namespace engine {

// A sound (OGG or WAV) decoded into memory in the device's format, ready to play.
// Shared: a source holds the clip it plays, so whoever handed it over may let it go.
class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    // Loads a sound file, opening the sound device if needed; nullptr (and an error line naming
    // the file) when it is missing or unreadable.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return m_name; }
    // Seconds of sound.
    float length() const { return m_length; }
    Mix_Chunk* chunk() const { return m_chunk; }

    // Only Load makes clips; the key keeps the constructor to it.
    class Key {
        friend class AudioClip;
        Key() = default;
    };
    AudioClip(Key, std::string name, Mix_Chunk* chunk);

private:
    std::string m_name;
    Mix_Chunk* m_chunk;
    float m_length = 0;
};

}  // namespace engine
