// A list view's column: its id in the view's column table and its width in
// pixels, each -1 when unset. Views keep their visible columns in display
// order in a std::vector<CQelColumn>.
#pragma once

class CQelColumn {
public:
    CQelColumn() = default;
    CQelColumn(const CQelColumn&) = default;
    CQelColumn& operator=(const CQelColumn&) = default;
    virtual ~CQelColumn() = default;

    void Reset() { Set(-1, -1); }
    void Set(int id, int width)
    {
        Id = id;
        Width = width;
    }
    bool operator==(const CQelColumn& other) const { return Id == other.Id && Width == other.Width; }

    int Id = -1;
    int Width = -1;
};
