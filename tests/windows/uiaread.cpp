// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a Windows screen reader (Narrator, NVDA) reads of a program, read as they
// read it: through UI Automation's client, from another process. Plain Win32 and
// COM, as wininfo.exe is.
//
//   uiaread window <caption>   the top-level window with that exact caption
//                              (IUIAutomation::ElementFromHandle)
//   uiaread focus              the element that has the keyboard focus
//                              (IUIAutomation::GetFocusedElement)
//   uiaread point <x> <y>      the element at that point of the screen, in device
//                              pixels (IUIAutomation::ElementFromPoint)
// The element is one line: the call, its HRESULT, the element's control type (its
// number and name), its name and its full description, as
//   GetFocusedElement 0x00000000 50029 DataItem "grey" "row 1, column 1"
// Where UI Automation's COM class is not registered (Wine 8), the same is read
// through the node functions of uiautomationcore.dll that the class is built on,
// as far as the library has them: UiaNodeFromHandle for the window; the library
// offers no call for the focus or a point (Wine 8's UiaNodeFromFocus and
// UiaNodeFromPoint are stubs that end the process), and the read says so.
// Exit code 0 when the element was read, 1 when a call failed or found nothing, 3
// when this system's UI Automation has no such call (or answers E_NOTIMPL), 2 on
// misuse.

#include <windows.h>

#include <ole2.h>
#include <oleauto.h>
#include <uiautomationclient.h>

#include <cstdio>
#include <string>

namespace {

// MinGW-w64 10 (Debian 12) declares UI Automation's property ids, but not the
// client's interfaces nor its class. They are declared here as far as this program
// calls them: each interface's methods in the order of its documented vtable,
// later methods left out (nothing here calls them). A COM object is released,
// never deleted, and its vtable is fixed by the binary interface: a virtual
// destructor would add a slot that the objects do not have.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
const CLSID clsidUIAutomation = {0xff48dba4, 0x60ef, 0x4201, {0xaa, 0x87, 0x54, 0x10, 0x3e, 0xef, 0x59, 0x4e}};
const IID iidUIAutomation = {0x30cbe57d, 0xd9d0, 0x452a, {0xab, 0x13, 0x7a, 0xc5, 0xac, 0x48, 0x25, 0xee}};

struct IUIAutomationElement : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetFocus() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY **id) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindFirst(int, IUnknown *, IUIAutomationElement **) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindAll(int, IUnknown *, IUnknown **) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindFirstBuildCache(int, IUnknown *, IUnknown *, IUIAutomationElement **) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindAllBuildCache(int, IUnknown *, IUnknown *, IUnknown **) = 0;
    virtual HRESULT STDMETHODCALLTYPE BuildUpdatedCache(IUnknown *, IUIAutomationElement **) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPropertyValue(PROPERTYID property, VARIANT *value) = 0;
};

struct IUIAutomation : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CompareElements(IUIAutomationElement *, IUIAutomationElement *, BOOL *) = 0;
    virtual HRESULT STDMETHODCALLTYPE CompareRuntimeIds(SAFEARRAY *, SAFEARRAY *, BOOL *) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRootElement(IUIAutomationElement **root) = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromHandle(HWND window, IUIAutomationElement **element) = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromPoint(POINT point, IUIAutomationElement **element) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFocusedElement(IUIAutomationElement **element) = 0;
};
#pragma GCC diagnostic pop

// Control types by number (UIA_*ControlTypeId), those a reader meets here by name.
const wchar_t *controlTypeName(int type)
{
    switch (type) {
    case 50017: return L"StatusBar";
    case 50020: return L"Text";
    case 50026: return L"Group";
    case 50029: return L"DataItem";
    case 50032: return L"Window";
    case 50033: return L"Pane";
    case 50036: return L"Table";
    default: return L"other";
    }
}

// A property as text: a string as it is, a number in decimal.
std::wstring text(const VARIANT &value)
{
    if (value.vt == VT_BSTR && value.bstrVal)
        return value.bstrVal;
    if (value.vt == VT_I4)
        return std::to_wstring(value.lVal);
    return {};
}

// Reads a property of an element through `read(property, &value)`.
template <typename Read>
std::wstring property(Read read, PROPERTYID id)
{
    VARIANT value;
    VariantInit(&value);
    std::wstring result = SUCCEEDED(read(id, &value)) ? text(value) : std::wstring();
    VariantClear(&value);
    return result;
}

// One line for a call and the element it gave (read through `read`).
template <typename Read>
int report(const char *call, HRESULT hr, bool found, Read read)
{
    if (FAILED(hr) || !found) {
        std::printf("%s 0x%08lx none\n", call, static_cast<unsigned long>(hr));
        return 1;
    }
    const int type = _wtoi(property(read, UIA_ControlTypePropertyId).c_str());
    std::printf("%s 0x%08lx %d %ls \"%ls\" \"%ls\"\n", call, static_cast<unsigned long>(hr), type,
                controlTypeName(type), property(read, UIA_NamePropertyId).c_str(),
                property(read, UIA_FullDescriptionPropertyId).c_str());
    return 0;
}

HWND windowCaptioned(const wchar_t *caption)
{
    HWND window = FindWindowW(nullptr, caption);
    if (!window)
        std::fprintf(stderr, "uiaread: no window captioned %ls\n", caption);
    return window;
}

// Through the COM client, as Narrator and NVDA read.
int readThroughClient(IUIAutomation *automation, int argc, wchar_t **argv)
{
    const std::wstring command = argv[1];
    IUIAutomationElement *element = nullptr;
    HRESULT hr = E_FAIL;
    const char *call = "";
    if (command == L"window") {
        HWND window = windowCaptioned(argv[2]);
        if (!window)
            return 1;
        call = "ElementFromHandle";
        hr = automation->ElementFromHandle(window, &element);
    } else if (command == L"focus") {
        call = "GetFocusedElement";
        hr = automation->GetFocusedElement(&element);
    } else if (argc == 4) {
        call = "ElementFromPoint";
        hr = automation->ElementFromPoint(POINT{_wtoi(argv[2]), _wtoi(argv[3])}, &element);
    }
    if (hr == E_NOTIMPL) {
        std::printf("%s 0x%08lx: not implemented here\n", call, static_cast<unsigned long>(hr));
        return 3;
    }
    const int code = report(call, hr, element != nullptr, [element](PROPERTYID id, VARIANT *value) {
        return element->GetCurrentPropertyValue(id, value);
    });
    if (element)
        element->Release();
    return code;
}

// Through uiautomationcore.dll's node functions, declared in UIAutomationCoreApi.h
// (MinGW-w64 10 leaves them out, and its header does not compile as C++).
DECLARE_HANDLE(HUIANODE);
using NodeFromHandle = HRESULT(WINAPI *)(HWND, HUIANODE *);
using GetPropertyValue = HRESULT(WINAPI *)(HUIANODE, PROPERTYID, VARIANT *);
using NodeRelease = BOOL(WINAPI *)(HUIANODE);

template <typename Function>
Function function(HMODULE library, const char *name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(library, name)));
}

int readThroughNodes(int, wchar_t **argv)
{
    if (std::wstring(argv[1]) != L"window") {
        std::printf("%s: no such call here\n", std::wstring(argv[1]) == L"focus" ? "UiaNodeFromFocus" : "UiaNodeFromPoint");
        return 3;
    }
    HMODULE library = LoadLibraryW(L"uiautomationcore.dll");
    auto fromHandle = function<NodeFromHandle>(library, "UiaNodeFromHandle");
    auto getProperty = function<GetPropertyValue>(library, "UiaGetPropertyValue");
    auto release = function<NodeRelease>(library, "UiaNodeRelease");
    if (!fromHandle || !getProperty || !release) {
        std::fprintf(stderr, "uiaread: uiautomationcore.dll lacks the node functions\n");
        return 3;
    }
    HWND window = windowCaptioned(argv[2]);
    if (!window)
        return 1;
    HUIANODE node = nullptr;
    const HRESULT hr = fromHandle(window, &node);
    const int code = report("UiaNodeFromHandle", hr, node != nullptr, [&](PROPERTYID id, VARIANT *value) {
        return getProperty(node, id, value);
    });
    if (node)
        release(node);
    return code;
}

int run(int argc, wchar_t **argv)
{
    const std::wstring command = argc > 1 ? argv[1] : L"";
    const bool known = (command == L"window" && argc == 3) || (command == L"focus" && argc == 2) ||
                       (command == L"point" && argc == 4);
    if (!known) {
        std::fprintf(stderr, "usage: uiaread window <caption>\n"
                             "       uiaread focus\n"
                             "       uiaread point <x> <y>\n");
        return 2;
    }
    IUIAutomation *automation = nullptr;
    const HRESULT hr = CoCreateInstance(clsidUIAutomation, nullptr, CLSCTX_INPROC_SERVER, iidUIAutomation,
                                        reinterpret_cast<void **>(&automation));
    if (hr == REGDB_E_CLASSNOTREG) {
        std::printf("CoCreateInstance(CUIAutomation) 0x%08lx: through the node functions\n",
                    static_cast<unsigned long>(hr));
        return readThroughNodes(argc, argv);
    }
    if (FAILED(hr) || !automation) {
        std::printf("CoCreateInstance(CUIAutomation) 0x%08lx\n", static_cast<unsigned long>(hr));
        return 1;
    }
    const int code = readThroughClient(automation, argc, argv);
    automation->Release();
    return code;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    // UI Automation's clients belong in the multithreaded apartment: its calls then
    // wait for the program they read without a message loop of their own.
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
        return 1;
    const int code = run(argc, argv);
    std::fflush(stdout);
    CoUninitialize();
    return code;
}
