#pragma once
// The thickness values or the point numbers of one component: a vector of
// 32-bit integers whose elements may lie in a block shared with the other
// arrays of a file, so that reading a file takes one allocation for all of
// its points instead of two per component. An array that grows, or is
// copied, moves into storage of its own; the block lives as long as any
// array in it does. Its count of arrays is not atomic: a document and its
// arrays live on one thread.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

class PointArray {
public:
    using value_type = int32_t;
    using size_type = std::size_t;
    using iterator = int32_t*;
    using const_iterator = const int32_t*;
    using reference = int32_t&;
    using const_reference = const int32_t&;

    struct Block;
    // Makes a block of `elements` values and holds one reference to it.
    class BlockHandle {
    public:
        explicit BlockHandle(size_type elements);
        ~BlockHandle();
        BlockHandle(const BlockHandle&) = delete;
        BlockHandle& operator=(const BlockHandle&) = delete;
        int32_t* data() const;

    private:
        friend class PointArray;
        Block* m_block;
    };

    PointArray() = default;
    ~PointArray() { release(); }
    PointArray(std::initializer_list<int32_t> values) { assign(values.begin(), values.end()); }
    PointArray(const std::vector<int32_t>& values) { assign(values.begin(), values.end()); }
    PointArray(const PointArray& other) { assign(other.begin(), other.end()); }
    PointArray(PointArray&& other) noexcept { swap(other); }
    PointArray& operator=(const PointArray& other);
    PointArray& operator=(PointArray&& other) noexcept;
    PointArray& operator=(const std::vector<int32_t>& values);
    PointArray& operator=(std::initializer_list<int32_t> values)
    {
        assign(values.begin(), values.end());
        return *this;
    }

    // Takes the `size` elements at `data`, inside `block`.
    void share(const BlockHandle& block, int32_t* data, size_type size);

    size_type size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    int32_t* data() { return m_data; }
    const int32_t* data() const { return m_data; }
    iterator begin() { return m_data; }
    iterator end() { return m_data + m_size; }
    const_iterator begin() const { return m_data; }
    const_iterator end() const { return m_data + m_size; }
    int32_t& operator[](size_type i) { return m_data[i]; }
    const int32_t& operator[](size_type i) const { return m_data[i]; }
    int32_t& front() { return m_data[0]; }
    int32_t& back() { return m_data[m_size - 1]; }
    const int32_t& front() const { return m_data[0]; }
    const int32_t& back() const { return m_data[m_size - 1]; }

    // As std::vector: new elements are 0.
    void resize(size_type size);
    void assign(size_type count, int32_t value);
    template <typename It>
        requires(!std::is_integral_v<It>)
    void assign(It first, It last)
    {
        const auto count = size_type(std::distance(first, last));
        PointArray fresh;
        fresh.reallocate(count);
        for (size_type i = 0; first != last; ++first, ++i)
            fresh.m_data[i] = *first;
        fresh.m_size = count;
        swap(fresh);
    }
    void push_back(int32_t value);
    void clear() { m_size = 0; }
    void shrink_to_fit();
    void swap(PointArray& other) noexcept;

    friend bool operator==(const PointArray& a, const PointArray& b);
    friend bool operator==(const PointArray& a, const std::vector<int32_t>& b);

private:
    // Storage of its own for `capacity` elements, keeping the elements in use.
    void reallocate(size_type capacity);
    void release();

    int32_t* m_data = nullptr;
    size_type m_size = 0;
    size_type m_capacity = 0;
    std::unique_ptr<int32_t[]> m_own;
    Block* m_block = nullptr;
};
