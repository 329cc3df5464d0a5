// What the global position summary keeps of currencies and subtotal rows
// between two refreshes, so that the periodic refresh compares small
// numbers and finds each account's subtotal rows once:
//  - every currency text as a small number of the view (and back);
//  - of each position record its symbol's currency, until the quotes are
//    bound again or the record is pushed again; a symbol whose quote has
//    not come has the default, asked again each time, and the symbols so
//    guessed are kept until their quotes come;
//  - of each account row its name, its currency's number, its positions in
//    the order of its risk item with their currencies and groups, and the
//    subtotal row of each group (found again when the positions or the
//    subtotal rows change);
//  - of each subtotal row the one currency of its local figures (None
//    before the first position, Mixed when they mix: its local cells stay
//    empty), its account and, for an account subtotal, its grand row.
#pragma once

#include "FrontEnd/Manager/trading/positions/GlobalPsView.h"

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct CGlobalPsView::CCurrencyState {
    static constexpr int None = -1, Mixed = -2;

    struct Account;
    struct Subtotal {
        int local = None;
        Account* account = nullptr; // null for a grand row
    };
    // A subtotal row with its item (which it owns for its whole life) and
    // what is kept of it.
    struct Held {
        CPosRow* row;
        CPositionItemEx* item;
        Subtotal* subtotal;
    };
    struct Account {
        CPosRow* row = nullptr;
        CString name;
        CString currencyText; // the row's Currency the number was taken from
        int currency = None;
        struct Entry {
            const CPositionItemEx* position;
            int currency;
            int group; // into `groups`; -1: no group
            // The list node the position was read from: a hint of where
            // the walk will read next, never followed.
            POSITION node;
        };
        std::vector<Entry> entries;
        // A group the account's positions fall in, its subtotal row (row
        // null: none) and the grand row of the group (null: none).
        struct Group {
            int key;
            Held held;
            Held grand;
        };
        std::vector<Group> groups;
        // The account's subtotal rows of no group of its positions (their
        // key unused).
        std::vector<Group> others;
        int generation = -1; // `generation` when the groups were found
        // Every account subtotal row of the account, as made.
        std::vector<Held> subtotals;
    };
    // The five figures of a group's positions and their one currency.
    struct Sum {
        int position = 0;
        double value = 0, localValue = 0, daily = 0, localDaily = 0;
        int local = None;
    };

    int Code(const CString& currency);
    const CString& Name(int code) const { return names[static_cast<std::size_t>(code)]; }
    // A position's currency number (its symbol's currency, kept once known).
    int PositionCode(const CGlobalPsView& view, const CPositionItemEx& position);
    // The guessed symbols whose currencies are now known are let go; true
    // when one of them is not the currency guessed.
    bool SettleGuesses(const CGlobalPsView& view);
    Account& Add(CPosRow* row);
    Account* Of(const CPosRow* row) const;
    // The account's entries read again from its risk item, and its groups
    // and subtotal rows found again.
    void Reread(const CGlobalPsView& view, Account& account, CItemInfo* info);
    // The account's positions summed by group into `sums`; false when its
    // risk item no longer lists the entries' positions.
    bool SumPositions(const Account& account, CItemInfo& info);
    Subtotal& SubtotalOf(CPosRow& row) { return subtotals[&row]; }
    Held HeldOf(CPosRow* row);
    // A subtotal row made: kept with its account (null for a grand row);
    // every account's groups are found again.
    void Made(CPosRow& row, Account* account, bool grand);
    // The rate of a currency number; with `memo` each number's once.
    double Rate(CGlobalPsView& view, int code, CQuoteRqstMsg* request);
    // The account's currency number follows its row's Currency.
    void CheckCurrency(Account& account);
    // The records of the positions are read again.
    void ForgetPositions();
    // The subtotal rows are gone.
    void ForgetSubtotals();
    void Clear();

    std::deque<CString> names; // a deque: the texts stay where they are
    std::unordered_map<std::wstring, int> codes;
    std::unordered_map<const CPositionItemEx*, int> positionCurrency;
    std::unordered_map<std::wstring, int> guessed; // symbol key to the default's number
    std::vector<std::unique_ptr<Account>> accounts; // in the order of m_acctOrder
    std::unordered_map<const CPosRow*, Account*> accountOf;
    std::unordered_map<CPosRow*, Subtotal> subtotals;
    std::vector<Held> grands;
    std::vector<Held> unowned; // account subtotals without an account row
    int generation = 0;
    std::vector<Sum> sums; // of one account's groups
    // During one refresh: the rate of each currency number (NaN: not yet).
    bool memo = false;
    std::vector<double> rates;
};
