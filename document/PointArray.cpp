/*
 * Implements an int32 vector whose elements either sit in storage of its own (m_own) or point into
 * a reference-counted Block shared by the arrays of one file. A BlockHandle holds one reference
 * while slices are handed out, and each sharing array adds one. Whoever drops the last reference
 * deletes the block. Growth and copies go through reallocate, which moves the array out of the
 * block.
 */
#include "PointArray.h"

#include <algorithm>

struct PointArray::Block {
    std::size_t references = 0;
    std::unique_ptr<int32_t[]> elements;
};

PointArray::BlockHandle::BlockHandle(size_type elements) : m_block(new Block)
{
    // Not zero-filled: the reader writes every element it hands out.
    m_block->elements = std::make_unique_for_overwrite<int32_t[]>(elements);
    m_block->references = 1;
}

PointArray::BlockHandle::~BlockHandle()
{
    if (--m_block->references == 0)
        delete m_block;
}

int32_t* PointArray::BlockHandle::data() const
{
    return m_block->elements.get();
}

void PointArray::release()
{
    if (m_block && --m_block->references == 0)
        delete m_block;
    m_block = nullptr;
}

PointArray& PointArray::operator=(const PointArray& other)
{
    if (this != &other)
        assign(other.begin(), other.end());
    return *this;
}

PointArray& PointArray::operator=(PointArray&& other) noexcept
{
    // The old contents end up in taken and are released when it goes out of scope; other is left
    // empty.
    PointArray taken(std::move(other));
    swap(taken);
    return *this;
}

PointArray& PointArray::operator=(const std::vector<int32_t>& values)
{
    assign(values.begin(), values.end());
    return *this;
}

void PointArray::share(const BlockHandle& block, int32_t* data, size_type size)
{
    m_own.reset();
    release();
    m_block = block.m_block;
    ++m_block->references;
    m_data = data;
    m_size = size;
    // Capacity equals size, so the first push_back or growing resize calls reallocate and moves
    // the array out of the block.
    m_capacity = size;
}

void PointArray::reallocate(size_type capacity)
{
    // Not zero-filled: every element up to the size is written before it is read.
    auto storage = std::make_unique_for_overwrite<int32_t[]>(capacity);
    const size_type kept = std::min(m_size, capacity);
    if (kept > 0)
        std::copy_n(m_data, kept, storage.get());
    // The copy happens before release: if this array held the last reference, releasing first
    // would free the elements being copied.
    m_own = std::move(storage);
    release();
    m_data = m_own.get();
    m_capacity = capacity;
    m_size = kept;
}

void PointArray::resize(size_type size)
{
    if (size > m_capacity)
        reallocate(size);
    if (size > m_size)
        std::fill(m_data + m_size, m_data + size, 0);
    m_size = size;
}

void PointArray::assign(size_type count, int32_t value)
{
    // clear comes first so that a reallocation copies none of the old elements.
    clear();
    resize(count);
    std::fill(m_data, m_data + count, value);
}

void PointArray::push_back(int32_t value)
{
    if (m_size == m_capacity)
        reallocate(std::max<size_type>(8, m_capacity * 2));
    m_data[m_size++] = value;
}

void PointArray::shrink_to_fit()
{
    // Arrays in a shared block have no spare room of their own.
    if (m_own && m_capacity > m_size)
        reallocate(m_size);
}

void PointArray::swap(PointArray& other) noexcept
{
    std::swap(m_data, other.m_data);
    std::swap(m_size, other.m_size);
    std::swap(m_capacity, other.m_capacity);
    m_own.swap(other.m_own);
    std::swap(m_block, other.m_block);
}

bool operator==(const PointArray& a, const PointArray& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

bool operator==(const PointArray& a, const std::vector<int32_t>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}
