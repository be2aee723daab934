// One object graph per file in the persistent data folder, in the .NET binary object format (the play
// records).
#pragma once

#include "engine/core/Result.h"
#include "engine/log/Log.h"
#include "engine/os/AtomicFile.h"
#include "engine/record/NrbfRecord.h"
#include "src/core/ApplicationPaths.h"
#include "src/core/BuildSettings.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Tovaro {

// The serialiser shared by every BinaryManager call: the object format with the library name of the build.
struct BinaryFormatter {
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

    template <Engine::Record T> std::vector<std::uint8_t> Serialize(const T& value) const {
        return Engine::NrbfEncode(value, BuildSettings::Instance().nrbfLibraryName);
    }
    template <Engine::Record T> Engine::Result<T> Deserialize(std::span<const std::uint8_t> bytes) const {
        return Engine::NrbfDecode<T>(bytes);
    }
};

class BinaryManager {
public:
    static inline BinaryFormatter bf;

    // name + ".dat" in the persistent data folder.
    static std::filesystem::path FilePath(const std::string& name) {
        return ApplicationPaths::persistentDataPath() / (name + ".dat");
    }

    // Replaces the file atomically, then logs "Save". A failure is logged and returned; the old file stays.
    template <Engine::Record T> static Engine::Result<void> Save(const T& value, const std::string& name) {
        auto path = FilePath(name);
        auto written = Engine::AtomicFile::Write(path, bf.Serialize(value));
        if (!written) {
            Engine::Log::Error(written.ErrorText());
            return written;
        }
        Engine::Log::Info("Save");
        return written;
    }

    // Missing file: defaultValue. A file that is not a T: nothing, with the reason logged.
    template <Engine::Record T>
    static std::optional<T> Load(const std::string& name, std::optional<T> defaultValue) {
        auto path = FilePath(name);
        Engine::Log::Info(path.string());
        std::error_code error;
        if (!std::filesystem::exists(path, error))
            return defaultValue;
        auto bytes = Engine::AtomicFile::Read(path, BinaryFormatter::kMaxFileBytes);
        if (!bytes) {
            Engine::Log::Error(bytes.ErrorText());
            return std::nullopt;
        }
        auto value = bf.Deserialize<T>(*bytes);
        if (!value) {
            Engine::Log::Error(path.string() + ": " + value.ErrorText());
            return std::nullopt;
        }
        return std::move(value.Value());
    }
};

} // namespace Tovaro
