#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>

namespace voxtrench {

// A three-dimensional array indexed [x, y, z]; its bounds are read from the array itself.
template <class T>
class Array3 {
public:
    Array3() = default;
    Array3(int sizeX, int sizeY, int sizeZ, const T& fill = T{})
        : lengths_{sizeX, sizeY, sizeZ},
          size_(static_cast<std::size_t>(sizeX) * static_cast<std::size_t>(sizeY) * static_cast<std::size_t>(sizeZ)),
          cells_(std::make_unique<T[]>(size_)) {
        std::fill(begin(), end(), fill);
    }
    // A cube of edge `edge`.
    explicit Array3(int edge, const T& fill = T{}) : Array3(edge, edge, edge, fill) {}
    // Plain storage rather than std::vector, whose bool form hands out no references.
    Array3(const Array3& other) : lengths_(other.lengths_), size_(other.size_), cells_(std::make_unique<T[]>(size_)) {
        std::copy(other.begin(), other.end(), begin());
    }
    Array3& operator=(const Array3& other) {
        if (this != &other) *this = Array3(other);
        return *this;
    }
    Array3(Array3&&) noexcept = default;
    Array3& operator=(Array3&&) noexcept = default;

    int GetLength(int dimension) const { return lengths_[static_cast<std::size_t>(dimension)]; }
    bool Empty() const { return size_ == 0; }
    bool Contains(int x, int y, int z) const {
        return x >= 0 && y >= 0 && z >= 0 && x < lengths_[0] && y < lengths_[1] && z < lengths_[2];
    }

    T& operator()(int x, int y, int z) { return cells_[Index(x, y, z)]; }
    const T& operator()(int x, int y, int z) const { return cells_[Index(x, y, z)]; }

    // x outermost, z innermost.
    T* begin() { return cells_.get(); }
    T* end() { return cells_.get() + size_; }
    const T* begin() const { return cells_.get(); }
    const T* end() const { return cells_.get() + size_; }

private:
    std::size_t Index(int x, int y, int z) const {
        return (static_cast<std::size_t>(x) * static_cast<std::size_t>(lengths_[1]) + static_cast<std::size_t>(y)) *
                   static_cast<std::size_t>(lengths_[2]) +
               static_cast<std::size_t>(z);
    }

    std::array<int, 3> lengths_{0, 0, 0};
    std::size_t size_ = 0;
    std::unique_ptr<T[]> cells_;
};

// The at most six cells sharing a face with (x, y, z), in the order -x, +x, -y, +y, -z, +z,
// skipping those outside the array. Inline, so that each count folds the visit into one loop: the
// cell painter counts around every cell at each repaint.
template <class T, class Visit>
inline void ForEachFaceNeighbour(const Array3<T>& map, int x, int y, int z, Visit&& visit) {
    constexpr int kSteps[6][3] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
    for (const auto& step : kSteps) {
        const int nx = x + step[0];
        const int ny = y + step[1];
        const int nz = z + step[2];
        if (map.Contains(nx, ny, nz)) visit(nx, ny, nz);
    }
}

// How many face neighbours of (x, y, z) hold `value`: 0 to 6.
template <class T>
inline int CountFaceNeighbours(const Array3<T>& map, int x, int y, int z, const T& value) {
    int sum = 0;
    ForEachFaceNeighbour(map, x, y, z, [&](int nx, int ny, int nz) { sum += map(nx, ny, nz) == value; });
    return sum;
}

}  // namespace voxtrench
