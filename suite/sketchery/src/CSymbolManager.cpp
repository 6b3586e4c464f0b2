/*
 * Keeps the symbol library in memory and reads or writes it as a single file. The folder must be
 * set before Load or Save, which return 1 or 0 and leave the reason for a failure in
 * m_strLastError. The manager owns its symbols; the pointers that searches return are borrowed and
 * last only while the symbol stays in the list.
 */
#include "sketchery/CSymbolManager.h"

#include <algorithm>

#include "LibraryFile.h"
#include "sketchery/CSymbol.h"

namespace {
std::unique_ptr<CSymbolManager>& TheInstance() {
    static std::unique_ptr<CSymbolManager> instance;
    return instance;
}
} // namespace

CSymbolManager::CSymbolManager() = default;

CSymbolManager::~CSymbolManager() = default;

CSymbolManager* CSymbolManager::Instance() {
    std::unique_ptr<CSymbolManager>& instance = TheInstance();
    if (!instance) {
        instance.reset(new CSymbolManager());
    }
    return instance.get();
}

// Destroys the manager and its symbols, so earlier pointers to them become invalid. The next
// Instance() call starts with an empty manager that needs its folder again.
void CSymbolManager::Release() {
    TheInstance().reset();
}

void CSymbolManager::SetFilePath(const std::string& strFolder) {
    m_strFolder = strFolder;
}

std::string CSymbolManager::GetLibraryFile() const {
    // The two strings are joined as they are, so a separator must already be part of one of them.
    return m_strFolder + kLibraryFileName;
}

int CSymbolManager::Load() {
    if (m_strFolder.empty()) {
        m_strLastError = "The symbol library folder is not set.";
        return 0;
    }
    // Reading into a separate list keeps the present symbols when the file fails. Success replaces
    // them, which ends the life of the old symbols.
    sketchery::SymbolList loaded;
    if (!sketchery::ReadLibrary(GetLibraryFile(), kFileVersion, loaded, m_strLastError)) {
        return 0;
    }
    m_symbols = std::move(loaded);
    m_strLastError.clear();
    return 1;
}

int CSymbolManager::Save() {
    if (m_strFolder.empty()) {
        m_strLastError = "The symbol library folder is not set.";
        return 0;
    }
    std::string reason;
    if (!sketchery::WriteLibrary(GetLibraryFile(), kFileVersion, m_symbols, reason)) {
        m_strLastError = "The symbol library \"" + GetLibraryFile() + "\" was not saved: " + reason + ".";
        return 0;
    }
    m_strLastError.clear();
    return 1;
}

CSymbol* CSymbolManager::FindSymbol(unsigned nID) const {
    for (const auto& symbol : m_symbols) {
        if (symbol->GetObjectID() == nID) {
            return symbol.get();
        }
    }
    return nullptr;
}

int CSymbolManager::FindSymbolList(short nType, std::vector<CSymbol*>& list) const {
    list.clear();
    for (const auto& symbol : m_symbols) {
        if (symbol->GetType() == nType) {
            list.push_back(symbol.get());
        }
    }
    return static_cast<int>(list.size());
}

unsigned CSymbolManager::GetMaxID() const {
    unsigned maxID = 0;
    for (const auto& symbol : m_symbols) {
        maxID = std::max(maxID, symbol->GetObjectID());
    }
    return maxID;
}

// Ownership passes to the manager only when this returns true. Null, identifier 0 and an
// identifier already in use are refused.
bool CSymbolManager::AddSymbol(CSymbol* pSymbol, bool bSave) {
    if (!pSymbol || pSymbol->GetObjectID() == 0 || FindSymbol(pSymbol->GetObjectID())) {
        return false;
    }
    m_symbols.emplace_back(pSymbol);
    if (bSave && !Save()) {
        // Letting go first leaves the symbol with the caller; pop_back alone would delete it.
        m_symbols.back().release();
        m_symbols.pop_back();
        return false;
    }
    return true;
}

bool CSymbolManager::DelSymbol(CSymbol* pSymbol, bool bSave) {
    const auto it = std::find_if(m_symbols.begin(), m_symbols.end(),
                                 [pSymbol](const std::unique_ptr<CSymbol>& s) { return s.get() == pSymbol; });
    if (!pSymbol || it == m_symbols.end()) {
        return false;
    }
    // An index survives the erase, which invalidates the iterator, so a failed save can put the
    // symbol back in its old place. On success the symbol is destroyed on return.
    const auto position = it - m_symbols.begin();
    std::unique_ptr<CSymbol> removed = std::move(*it);
    m_symbols.erase(it);
    if (bSave && !Save()) {
        m_symbols.insert(m_symbols.begin() + position, std::move(removed));
        return false;
    }
    return true;
}
