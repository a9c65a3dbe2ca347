// A private copy of the shipped asset folder for one fuzz run, made the asset root: fuzz targets
// write their mutated files into it without ever touching the real assets. Not for tests.
#pragma once

#include <string>
#include <string_view>

class AssetCopy {
public:
    // Copies the shipped assets into a fresh temporary folder and points the asset root at it.
    AssetCopy();
    ~AssetCopy();
    AssetCopy(const AssetCopy&) = delete;
    AssetCopy& operator=(const AssetCopy&) = delete;

    const std::string& root() const { return root_; }
    // Replaces one file of the copy ("templates/fuzzed.json") with `contents`.
    void write(std::string_view relativePath, std::string_view contents) const;

private:
    std::string root_;
};
