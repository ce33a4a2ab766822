#pragma once
#include <memory>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// A sound (OGG or WAV): either decoded into memory in the device's format, ready to play at
// once (effects), or streamed, decoded bit by bit while it plays (music: one at a time).
// Shared: a source holds the clip it plays, so whoever handed it over may let it go.
class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    // Loads a sound file, opening the sound device if needed; nullptr (and an error line naming
    // the file) when it is missing or unreadable.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // Opens a sound file to be streamed; nullptr (and an error line) as for Load.
    static std::shared_ptr<AudioClip> LoadStream(const std::string& path);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return m_name; }
    // Seconds of sound.
    float length() const { return m_length; }
    Mix_Chunk* chunk() const { return m_chunk; }
    Mix_Music* stream() const { return m_stream; }  // set only for a streamed clip

    // Only Load makes clips; the key keeps the constructor to it.
    class Key {
        friend class AudioClip;
        Key() = default;
    };
    AudioClip(Key, std::string name, Mix_Chunk* chunk);
    AudioClip(Key, std::string name, Mix_Music* stream);

private:
    std::string m_name;
    Mix_Chunk* m_chunk = nullptr;
    Mix_Music* m_stream = nullptr;
    float m_length = 0;
};

}  // namespace engine
