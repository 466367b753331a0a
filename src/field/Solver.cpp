#include "field/Solver.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>

namespace voxtrench::Solver {

namespace {

enum class Known : std::uint8_t { UNSURE, SAFE, MINE };

// A dug cell's count: how many of its undug neighbours hold a mine. A cell has at most six
// neighbours, kept in place: the solver makes these afresh at every step of a game.
class Count {
public:
    explicit Count(int mines) : mines(mines) {}

    void Add(int cell) { cells_[static_cast<std::size_t>(size_++)] = cell; }
    bool Empty() const { return size_ == 0; }
    const int* begin() const { return cells_.data(); }
    const int* end() const { return cells_.data() + size_; }

    int mines;

private:
    std::array<int, 6> cells_{};
    int size_ = 0;
};

// The cells of the board by flat index, x outermost as in Array3, with what is known of each.
class Knowledge {
public:
    explicit Knowledge(const Board& board)
        : lengths_{board.states.GetLength(0), board.states.GetLength(1), board.states.GetLength(2)},
          known_(static_cast<std::size_t>(lengths_[0] * lengths_[1] * lengths_[2]), Known::UNSURE),
          dug_(known_.size(), false) {
        for (int x = 0; x < lengths_[0]; ++x)
            for (int y = 0; y < lengths_[1]; ++y)
                for (int z = 0; z < lengths_[2]; ++z) {
                    if (board.states(x, y, z) != MineFieldCurrentState::DIGGED) continue;
                    const int index = Index({x, y, z});
                    dug_[static_cast<std::size_t>(index)] = true;
                    known_[static_cast<std::size_t>(index)] = Known::SAFE;
                    Count count(board.MinesAround({x, y, z}));
                    ForEachFaceNeighbour(board.states, x, y, z, [&](int nx, int ny, int nz) {
                        if (board.states(nx, ny, nz) != MineFieldCurrentState::DIGGED) count.Add(Index({nx, ny, nz}));
                    });
                    if (!count.Empty()) counts_.push_back(count);
                }
    }

    int Size() const { return static_cast<int>(known_.size()); }
    Known& At(int index) { return known_[static_cast<std::size_t>(index)]; }
    bool Dug(int index) const { return dug_[static_cast<std::size_t>(index)]; }
    const std::vector<Count>& Counts() const { return counts_; }

    Cell CellAt(int index) const {
        return {index / (lengths_[1] * lengths_[2]), index / lengths_[2] % lengths_[1], index % lengths_[2]};
    }

    // What a count still asks of its unsure cells, once the mines already known are taken off.
    int MinesLeft(const Count& count) {
        int mines = count.mines;
        for (const int cell : count)
            mines -= At(cell) == Known::MINE;
        return mines;
    }

private:
    int Index(const Cell& cell) const { return (cell.x * lengths_[1] + cell.y) * lengths_[2] + cell.z; }

    int lengths_[3];
    std::vector<Known> known_;
    std::vector<bool> dug_;
    std::vector<Count> counts_;
};

// A count whose unsure cells must all be safe (none left to find) or all mines (as many left as
// cells) settles them; settling one count can settle another, so this runs until nothing moves.
void ApplySingleCellRules(Knowledge& knowledge) {
    for (bool moved = true; moved;) {
        moved = false;
        for (const Count& count : knowledge.Counts()) {
            const int left = knowledge.MinesLeft(count);
            const auto unsure = std::count_if(count.begin(), count.end(),
                                              [&](int cell) { return knowledge.At(cell) == Known::UNSURE; });
            if (unsure == 0 || (left != 0 && left != unsure)) continue;
            for (const int cell : count)
                if (knowledge.At(cell) == Known::UNSURE) knowledge.At(cell) = left == 0 ? Known::SAFE : Known::MINE;
            moved = true;
        }
    }
}

// Unsure cells tied together by counts, and which mine totals and per-cell contents their layouts
// allow.
class Group {
public:
    // The count, by local cell index, and how many mines it still asks for.
    struct Tie {
        std::vector<int> cells;
        int mines = 0;
    };

    std::vector<int> cells;  // flat indices
    std::vector<Tie> ties;

    // Tries every layout of the group's cells that every tie allows.
    void Enumerate() {
        const std::size_t size = cells.size();
        tiesOf_.assign(size, {});
        for (std::size_t tie = 0; tie < ties.size(); ++tie)
            for (const int cell : ties[tie].cells)
                tiesOf_[static_cast<std::size_t>(cell)].push_back(static_cast<int>(tie));
        placed_.assign(ties.size(), 0);
        open_.resize(ties.size());
        for (std::size_t tie = 0; tie < ties.size(); ++tie)
            open_[tie] = static_cast<int>(ties[tie].cells.size());
        layout_.assign(size, false);
        allowsTotal_.assign(size + 1, false);
        seen_.assign((size + 1) * size, 0);
        Place(0, 0);
    }

    bool AllowsTotal(int mines) const { return allowsTotal_[static_cast<std::size_t>(mines)]; }
    int MaxTotal() const { return static_cast<int>(cells.size()); }
    // Whether a layout of `mines` mines in all puts a mine (or no mine) on local cell `cell`.
    bool AllowsMine(int mines, int cell) const { return (Seen(mines, cell) & kMineSeen) != 0; }
    bool AllowsSafe(int mines, int cell) const { return (Seen(mines, cell) & kSafeSeen) != 0; }

private:
    static constexpr std::uint8_t kMineSeen = 1;
    static constexpr std::uint8_t kSafeSeen = 2;

    std::uint8_t Seen(int mines, int cell) const {
        return seen_[static_cast<std::size_t>(mines) * cells.size() + static_cast<std::size_t>(cell)];
    }

    void Place(std::size_t next, int mines) {
        if (next == cells.size()) {
            allowsTotal_[static_cast<std::size_t>(mines)] = true;
            for (std::size_t cell = 0; cell < cells.size(); ++cell)
                seen_[static_cast<std::size_t>(mines) * cells.size() + cell] |= layout_[cell] ? kMineSeen : kSafeSeen;
            return;
        }
        for (const bool mine : {false, true}) {
            bool allowed = true;
            for (const int tie : tiesOf_[next]) {
                const auto t = static_cast<std::size_t>(tie);
                --open_[t];
                placed_[t] += mine;
                allowed = allowed && placed_[t] <= ties[t].mines && placed_[t] + open_[t] >= ties[t].mines;
            }
            layout_[next] = mine;
            if (allowed) Place(next + 1, mines + mine);
            for (const int tie : tiesOf_[next]) {
                const auto t = static_cast<std::size_t>(tie);
                ++open_[t];
                placed_[t] -= mine;
            }
        }
    }

    std::vector<std::vector<int>> tiesOf_;
    std::vector<int> placed_;
    std::vector<int> open_;
    std::vector<bool> layout_;
    std::vector<bool> allowsTotal_;
    std::vector<std::uint8_t> seen_;
};

// The groups of the unsure cells that some count reaches; cells in no group are left alone.
std::vector<Group> GroupsOf(Knowledge& knowledge) {
    // Cells a count reaches together share a group: each cell points towards its group's first.
    std::vector<int> root(static_cast<std::size_t>(knowledge.Size()));
    std::iota(root.begin(), root.end(), 0);
    const auto find = [&](int cell) {
        while (root[static_cast<std::size_t>(cell)] != cell)
            cell = root[static_cast<std::size_t>(cell)];
        return cell;
    };
    for (const Count& count : knowledge.Counts()) {
        int first = -1;
        for (const int cell : count) {
            if (knowledge.At(cell) != Known::UNSURE) continue;
            if (first < 0)
                first = find(cell);
            else if (const int top = find(cell); top != first)
                root[static_cast<std::size_t>(top)] = first;
        }
    }
    std::vector<Group> groups;
    std::vector<int> groupOf(root.size(), -1);
    std::vector<int> local(root.size(), -1);
    // Cells enter their group in the order the counts name them, so that neighbours are placed
    // one after another and a count is complete, and prunes, early.
    for (const Count& count : knowledge.Counts()) {
        Group::Tie tie;
        int group = -1;
        for (const int cell : count) {
            if (knowledge.At(cell) != Known::UNSURE) continue;
            const auto top = static_cast<std::size_t>(find(cell));
            if (groupOf[top] < 0) {
                groupOf[top] = static_cast<int>(groups.size());
                groups.emplace_back();
            }
            group = groupOf[top];
            Group& members = groups[static_cast<std::size_t>(group)];
            if (local[static_cast<std::size_t>(cell)] < 0) {
                local[static_cast<std::size_t>(cell)] = static_cast<int>(members.cells.size());
                members.cells.push_back(cell);
            }
            tie.cells.push_back(local[static_cast<std::size_t>(cell)]);
        }
        if (group < 0) continue;
        tie.mines = knowledge.MinesLeft(count);
        groups[static_cast<std::size_t>(group)].ties.push_back(std::move(tie));
    }
    return groups;
}

// The mine totals the groups can hold together, those of `skipped` left out.
std::vector<bool> TotalsWithout(const std::vector<Group>& groups, std::size_t skipped, std::size_t most) {
    std::vector<bool> totals(most + 1, false);
    totals[0] = true;
    for (std::size_t index = 0; index < groups.size(); ++index) {
        if (index == skipped) continue;
        const Group& group = groups[index];
        std::vector<bool> next(most + 1, false);
        for (std::size_t sum = 0; sum <= most; ++sum) {
            if (!totals[sum]) continue;
            for (int mines = 0; mines <= group.MaxTotal() && sum + static_cast<std::size_t>(mines) <= most; ++mines)
                if (group.AllowsTotal(mines)) next[sum + static_cast<std::size_t>(mines)] = true;
        }
        totals = std::move(next);
    }
    return totals;
}

// The totals a group may hold in some layout of the whole board: the other groups and the loose
// cells, those no count reaches, take the rest. The loose cells' layouts number C(loose, rest),
// which is not zero exactly when 0 <= rest <= loose.
std::vector<bool> PossibleTotals(const std::vector<Group>& groups, std::size_t index, int minesLeft, int loose,
                                 std::size_t most) {
    const Group& group = groups[index];
    const std::vector<bool> others = TotalsWithout(groups, index, most);
    std::vector<bool> possible(static_cast<std::size_t>(group.MaxTotal()) + 1, false);
    for (int mines = 0; mines <= group.MaxTotal(); ++mines) {
        if (!group.AllowsTotal(mines)) continue;
        for (std::size_t sum = 0; sum <= most; ++sum) {
            const int rest = minesLeft - mines - static_cast<int>(sum);
            if (others[sum] && rest >= 0 && rest <= loose) possible[static_cast<std::size_t>(mines)] = true;
        }
    }
    return possible;
}

// A cell that a possible layout shows one way only is settled that way.
void Settle(Known& known, bool mine, bool safe) {
    if (mine != safe) known = mine ? Known::MINE : Known::SAFE;
}

}  // namespace

Deduction Solve(const Board& board) {
    Knowledge knowledge(board);
    ApplySingleCellRules(knowledge);

    std::vector<Group> groups = GroupsOf(knowledge);
    for (Group& group : groups)
        group.Enumerate();

    int minesLeft = board.mineCount;
    int unsure = 0;
    for (int cell = 0; cell < knowledge.Size(); ++cell) {
        minesLeft -= knowledge.At(cell) == Known::MINE;
        unsure += knowledge.At(cell) == Known::UNSURE;
    }
    int loose = unsure;
    for (const Group& group : groups)
        loose -= group.MaxTotal();
    std::vector<bool> looseCell(static_cast<std::size_t>(knowledge.Size()), false);
    for (int cell = 0; cell < knowledge.Size(); ++cell)
        looseCell[static_cast<std::size_t>(cell)] = knowledge.At(cell) == Known::UNSURE;

    const auto most = static_cast<std::size_t>(unsure);
    for (std::size_t index = 0; index < groups.size(); ++index) {
        const Group& group = groups[index];
        const std::vector<bool> totals = PossibleTotals(groups, index, minesLeft, loose, most);
        for (int cell = 0; cell < group.MaxTotal(); ++cell) {
            bool mine = false;
            bool safe = false;
            for (int mines = 0; mines <= group.MaxTotal(); ++mines) {
                if (!totals[static_cast<std::size_t>(mines)]) continue;
                mine = mine || group.AllowsMine(mines, cell);
                safe = safe || group.AllowsSafe(mines, cell);
            }
            const int flat = group.cells[static_cast<std::size_t>(cell)];
            looseCell[static_cast<std::size_t>(flat)] = false;
            Settle(knowledge.At(flat), mine, safe);
        }
    }
    // The loose cells are alike: each holds a mine in some layout when the groups can leave one
    // over, and none in some layout when they can leave fewer than there are loose cells.
    const std::vector<bool> totals = TotalsWithout(groups, groups.size(), most);
    bool mine = false;
    bool safe = false;
    for (std::size_t sum = 0; sum <= most; ++sum) {
        if (!totals[sum]) continue;
        const int rest = minesLeft - static_cast<int>(sum);
        mine = mine || (rest >= 1 && rest <= loose);
        safe = safe || (rest >= 0 && rest <= loose - 1);
    }
    for (int cell = 0; cell < knowledge.Size(); ++cell)
        if (looseCell[static_cast<std::size_t>(cell)]) Settle(knowledge.At(cell), mine, safe);

    Deduction deduction;
    for (int cell = 0; cell < knowledge.Size(); ++cell) {
        if (knowledge.Dug(cell)) continue;
        if (knowledge.At(cell) == Known::SAFE) deduction.safe.push_back(knowledge.CellAt(cell));
        if (knowledge.At(cell) == Known::MINE) deduction.mines.push_back(knowledge.CellAt(cell));
    }
    return deduction;
}

}  // namespace voxtrench::Solver
