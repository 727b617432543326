// A list that keeps only its newest entries: Add and Insert drop the oldest element (index 0)
// when the count goes above the capacity. Remove, RemoveAt, Clear, the indexer and List()
// work on the backing list without any capacity check.
#pragma once
#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

template <class T>
class CapacityList {
public:
    explicit CapacityList(int capacity) : size(capacity) {}

    typename std::vector<T>::reference operator[](int index) { return list[Checked(index)]; }
    typename std::vector<T>::const_reference operator[](int index) const {
        return list[Checked(index)];
    }

    int Count() const { return static_cast<int>(list.size()); }
    int Capacity() const { return size; }
    bool IsReadOnly() const { return false; }

    // The backing list itself, for reading and writing.
    std::vector<T>& List() { return list; }
    const std::vector<T>& List() const { return list; }
    void SetList(std::vector<T> value) { list = std::move(value); }

    void Add(const T& item) {
        list.push_back(item);
        ClampCapacity();
    }
    // Throws std::out_of_range unless 0 <= index <= Count.
    void Insert(int index, const T& item) {
        if (index < 0 || index > Count()) throw std::out_of_range("CapacityList::Insert index");
        list.insert(list.begin() + index, item);
        ClampCapacity();
    }

    // Drops the oldest element when over capacity: one element per call.
    void ClampCapacity() {
        if (Count() > size) list.erase(list.begin());
    }

    void Clear() { list.clear(); }
    bool Contains(const T& item) const { return std::find(list.begin(), list.end(), item) != list.end(); }
    int IndexOf(const T& item) const {
        auto it = std::find(list.begin(), list.end(), item);
        return it == list.end() ? -1 : static_cast<int>(it - list.begin());
    }
    // First element matching the predicate, or the default value of T.
    template <class Pred>
    T Find(Pred match) const {
        auto it = std::find_if(list.begin(), list.end(), match);
        return it == list.end() ? T{} : *it;
    }
    // Removes the first equal element; false when there is none.
    bool Remove(const T& item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return false;
        list.erase(it);
        return true;
    }
    void RemoveAt(int index) { list.erase(list.begin() + Checked(index)); }

    // Oldest and newest element, or the default value of T when empty.
    T First() const { return list.empty() ? T{} : list.front(); }
    T Last() const { return list.empty() ? T{} : list.back(); }

    // Not supported.
    template <class Array>
    [[noreturn]] void CopyTo(Array& /*array*/, int /*arrayIndex*/) const {
        throw std::logic_error("CapacityList::CopyTo is not implemented");
    }

    auto begin() { return list.begin(); }
    auto end() { return list.end(); }
    auto begin() const { return list.begin(); }
    auto end() const { return list.end(); }

private:
    size_t Checked(int index) const {
        if (index < 0 || index >= Count()) throw std::out_of_range("CapacityList index");
        return static_cast<size_t>(index);
    }

    int size;           // the capacity, fixed at construction
    std::vector<T> list;
};
