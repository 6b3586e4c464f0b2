#pragma once

#include <memory>
#include <string>
#include <vector>

class CSymbol;

// The symbol library: every stored symbol, read from and written to the library file in the library
// folder. One instance per process (Instance), destroyed by Release. Single-threaded.
class CSymbolManager {
public:
    // Name of the library file inside the library folder.
    static constexpr const char* kLibraryFileName = "SymbolLibrary.xml";
    // Format version this library writes; files of a higher version are refused.
    static constexpr int kFileVersion = 1;

    // The library, created empty on first use.
    static CSymbolManager* Instance();
    // Destroys the library and every symbol in it; the next Instance starts empty.
    static void Release();

    CSymbolManager(const CSymbolManager&) = delete;
    CSymbolManager& operator=(const CSymbolManager&) = delete;
    ~CSymbolManager();

    // Sets the library folder (ending in "/"); it also serves as the resource path of image objects.
    void SetFilePath(const std::string& strFolder);
    // The library folder, empty until set; the path the edit control gets through SetMapPath.
    const std::string& GetFilePath() const { return m_strFolder; }
    // The library file: folder + kLibraryFileName.
    std::string GetLibraryFile() const;

    // Reads the library file, replacing the symbols held. 1 on success; 0 when the file is missing, damaged
    // or of a newer version, with GetLastError telling why and the symbols held before left untouched.
    int Load();
    // Writes every symbol to the library file atomically and durably, keeping the previous file as
    // kLibraryFileName + ".bak" (once a backup exists there always is one). 1 on success; 0 with
    // GetLastError when writing failed (the file is unchanged).
    int Save();
    // Why the last Load or Save failed; empty after a success.
    const std::string& GetLastError() const { return m_strLastError; }

    // The symbol with identifier nID; nullptr when none.
    CSymbol* FindSymbol(unsigned nID) const;
    // Fills list with the symbols of device type nType in library order; returns their number.
    int FindSymbolList(short nType, std::vector<CSymbol*>& list) const;
    // The highest identifier in the library, 0 when it is empty; a new symbol takes GetMaxID() + 1.
    unsigned GetMaxID() const;
    // Number of symbols held.
    int GetSymbolCount() const { return static_cast<int>(m_symbols.size()); }
    // Every symbol held, in library order.
    const std::vector<std::unique_ptr<CSymbol>>& GetSymbols() const { return m_symbols; }
    // Takes pSymbol into the library (appended) and, with bSave, writes the library. False when pSymbol is
    // nullptr, has identifier 0 or a taken identifier, or the write failed; pSymbol then stays the caller's.
    bool AddSymbol(CSymbol* pSymbol, bool bSave);
    // Removes and destroys pSymbol and, with bSave, writes the library. False when pSymbol is not in the
    // library or the write failed; the library then keeps it.
    bool DelSymbol(CSymbol* pSymbol, bool bSave);

private:
    CSymbolManager();

    std::string m_strFolder;
    std::string m_strLastError;
    std::vector<std::unique_ptr<CSymbol>> m_symbols;
};
