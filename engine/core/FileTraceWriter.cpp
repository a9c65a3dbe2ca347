// Each line is flushed as it is written, so a run that is stopped keeps every line but its last.
#include "engine/core/FileTraceWriter.h"

namespace engine {

std::unique_ptr<FileTraceWriter> FileTraceWriter::standardOutput() {
    return std::unique_ptr<FileTraceWriter>(new FileTraceWriter(stdout, false));
}

std::unique_ptr<FileTraceWriter> FileTraceWriter::create(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return nullptr;
    return std::unique_ptr<FileTraceWriter>(new FileTraceWriter(file, true));
}

FileTraceWriter::~FileTraceWriter() {
    if (owned_) std::fclose(file_);
}

bool FileTraceWriter::write(std::string_view line) {
    bool written = std::fwrite(line.data(), 1, line.size(), file_) == line.size();
    return std::fflush(file_) == 0 && written;
}

}  // namespace engine
