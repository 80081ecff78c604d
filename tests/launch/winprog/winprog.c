// A small Windows program standing in for an emulator under Wine: it reports
// what it was given and opens the images it is handed (on its command line,
// or pasted from the clipboard with Ctrl+V as the emulators' file dialogs
// get them), appends "+W" to each, reads the INI files beside itself with
// GetPrivateProfileStringA, and ends (after Alt+O when it waits for keys).
//
// Built by the tests with mingw-w64 (x86_64-w64-mingw32-gcc -municode
// -mwindows winprog.c -lshell32). The report goes to the Windows path in
// TESSARO_WINPROG_REPORT (else winprog-report.txt in the working directory),
// UTF-8, one line a fact, appended:
//   start acp=<code page> cwd=<directory>
//   arg <i> <argument>
//   ini <file> [<section>] <key>=<value>     (the first keys of each section)
//   image <name> lossy=<1 when the name has no form in the code page>
//   open-long-ok <name bytes in hex> size=<n> head=<first bytes>  (or open-long-fail ... error=<n>)
//   short <GetShortPathNameW of the name>
//   open-short-ok ... / open-short-fail ...
//   key <Ctrl+><Alt+><key>, pasted <clipboard text>, timeout keys=<n>
//   end
#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#include <windows.h>
#include <stdio.h>
#include <string.h>

static HANDLE g_report = INVALID_HANDLE_VALUE;

static void put(const wchar_t* fmt, ...)
{
    wchar_t w[4096];
    va_list ap;
    va_start(ap, fmt);
    _vsnwprintf(w, 4095, fmt, ap);
    va_end(ap);
    w[4095] = 0;
    char u[16384];
    int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, u, sizeof u - 2, NULL, NULL);
    if (n <= 0) return;
    u[n - 1] = '\n';
    DWORD written;
    WriteFile(g_report, u, n, &written, NULL);
}

static void hexOf(const char* s, wchar_t* out)
{
    out[0] = 0;
    for (; *s; ++s) { wchar_t b[4]; swprintf(b, 4, L"%02X", (unsigned char)*s); wcscat(out, b); }
}

// Opens the file by its ANSI (code page) name, reports its first bytes, appends "+W".
static void openAnsi(const wchar_t* label, const char* name)
{
    wchar_t hex[1024];
    hexOf(name, hex);
    HANDLE h = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (h == INVALID_HANDLE_VALUE) {
        put(L"%ls-fail %ls error=%lu", label, hex, GetLastError());
        return;
    }
    char buf[8] = {0};
    DWORD got = 0;
    ReadFile(h, buf, 7, &got, NULL);
    DWORD size = GetFileSize(h, NULL);
    SetFilePointer(h, 0, NULL, FILE_END);
    DWORD w;
    WriteFile(h, "+W", 2, &w, NULL);
    CloseHandle(h);
    wchar_t wbuf[8];
    MultiByteToWideChar(CP_ACP, 0, buf, -1, wbuf, 8);
    put(L"%ls-ok %ls size=%lu head=%ls", label, hex, size, wbuf);
}

static void openImage(const wchar_t* wname)
{
    char ansi[1024];
    BOOL lost = FALSE;
    WideCharToMultiByte(CP_ACP, 0, wname, -1, ansi, sizeof ansi, NULL, &lost);
    put(L"image %ls lossy=%d", wname, lost);
    openAnsi(L"open-long", ansi);
    wchar_t shortName[MAX_PATH];
    if (GetShortPathNameW(wname, shortName, MAX_PATH)) {
        put(L"short %ls", shortName);
        char ansiShort[MAX_PATH];
        WideCharToMultiByte(CP_ACP, 0, shortName, -1, ansiShort, sizeof ansiShort, NULL, NULL);
        openAnsi(L"open-short", ansiShort);
    } else {
        put(L"short-fail error=%lu", GetLastError());
    }
}

static void readInis(void)
{
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(NULL, exe, MAX_PATH);
    wchar_t* slash = wcsrchr(exe, L'\\');
    if (slash) slash[1] = 0;
    char dir[MAX_PATH];
    WideCharToMultiByte(CP_ACP, 0, exe, -1, dir, sizeof dir, NULL, NULL);
    char pattern[MAX_PATH + 8];
    snprintf(pattern, sizeof pattern, "%s*.INI", dir);
    WIN32_FIND_DATAA fd;
    HANDLE f = FindFirstFileA(pattern, &fd);
    if (f == INVALID_HANDLE_VALUE) { put(L"ini none"); return; }
    do {
        char path[MAX_PATH * 2];
        snprintf(path, sizeof path, "%s%s", dir, fd.cFileName);
        char sections[4096];
        GetPrivateProfileSectionNamesA(sections, sizeof sections, path);
        for (char* sec = sections; *sec; sec += strlen(sec) + 1) {
            char keys[4096];
            GetPrivateProfileStringA(sec, NULL, "", keys, sizeof keys, path);
            int shown = 0;
            for (char* key = keys; *key && shown < 4; key += strlen(key) + 1, ++shown) {
                char value[1024];
                GetPrivateProfileStringA(sec, key, "", value, sizeof value, path);
                wchar_t wf[MAX_PATH], ws[256], wk[256], wv[1024];
                MultiByteToWideChar(CP_ACP, 0, fd.cFileName, -1, wf, MAX_PATH);
                MultiByteToWideChar(CP_ACP, 0, sec, -1, ws, 256);
                MultiByteToWideChar(CP_ACP, 0, key, -1, wk, 256);
                MultiByteToWideChar(CP_ACP, 0, value, -1, wv, 1024);
                put(L"ini %ls [%ls] %ls=%ls", wf, ws, wk, wv);
            }
        }
    } while (FindNextFileA(f, &fd));
    FindClose(f);
}

static int g_keys = 0;
static LRESULT CALLBACK proc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == WM_KEYDOWN || m == WM_SYSKEYDOWN) {
        const BOOL ctrl = GetKeyState(VK_CONTROL) < 0, alt = GetKeyState(VK_MENU) < 0;
        put(L"key %ls%ls%lc", ctrl ? L"Ctrl+" : L"", alt ? L"Alt+" : L"", (wchar_t)wp);
        ++g_keys;
        if (ctrl && wp == 'V' && OpenClipboard(w)) {
            HANDLE data = GetClipboardData(CF_UNICODETEXT);
            const wchar_t* text = data ? (const wchar_t*)GlobalLock(data) : NULL;
            if (text) {
                put(L"pasted %ls", text);
                openImage(text);
                GlobalUnlock(data);
            }
            CloseClipboard();
        }
        if (alt && wp == 'O')
            PostQuitMessage(0);
        return 0;
    }
    if (m == WM_SYSCHAR) return 0;
    if (m == WM_DESTROY) { PostQuitMessage(0); return 0; }
    return DefWindowProcW(w, m, wp, lp);
}

int WINAPI wWinMain(HINSTANCE inst, HINSTANCE prev, PWSTR cmd, int show)
{
    wchar_t reportPath[MAX_PATH];
    if (!GetEnvironmentVariableW(L"TESSARO_WINPROG_REPORT", reportPath, MAX_PATH))
        wcscpy(reportPath, L"winprog-report.txt");
    g_report = CreateFileW(reportPath, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_ALWAYS, 0, NULL);
    wchar_t cwd[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, cwd);
    put(L"start acp=%u cwd=%ls", GetACP(), cwd);
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    for (int i = 0; i < argc; ++i) put(L"arg %d %ls", i, argv[i]);
    readInis();
    // The image on the command line: the last argument that is no switch.
    const wchar_t* image = NULL;
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] != L'-' && argv[i][0] != L'/') image = argv[i];
    if (image) {
        openImage(image);
        put(L"end");
        return 0;
    }
    // No image: wait for the keys that load one through the "menu".
    WNDCLASSW wc = {0};
    wc.lpfnWndProc = proc;
    wc.hInstance = inst;
    wc.lpszClassName = L"winprog";
    RegisterClassW(&wc);
    HWND w = CreateWindowW(L"winprog", L"winprog", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 320, 200, NULL, NULL, inst, NULL);
    SetForegroundWindow(w);
    SetTimer(w, 1, 30000, NULL);
    MSG msg;
    while (GetMessageW(&msg, NULL, 0, 0) > 0) {
        if (msg.message == WM_TIMER) { put(L"timeout keys=%d", g_keys); break; }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    put(L"end");
    return 0;
}
