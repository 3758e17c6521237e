// ComCreateInstance: every path from the registry or the fallback to an object or a
// status with its Hungarian description.
#include "platform/component/tests/FakeComponent.h"
#include "platform/component/tests/RuntimeFixture.h"

namespace {

// The first two paths come from build macros; kMissing points into a folder that the cases expect
// to yield COM_E_MODNOTFOUND when loaded.
const QString kFake = QStringLiteral(FAKE_COMPONENT_PATH);
const QString kNotAComponent = QStringLiteral(NOT_A_COMPONENT_PATH);
const QString kMissing = QStringLiteral("/nonexistent/folder/Missing.so");

// One row of the table: a null `registered` writes nothing to the user's registry, a null
// `fallback` passes a null fallback path, and `descriptionPart` is checked only when `status` is a
// failure.
struct CreateCase {
    const char* name;
    const ComGuid* clsid;
    const QString* registered;  // library entered for the class in the user's registry
    const QString* fallback;
    ComStatus status;
    const char* descriptionPart;  // a part of the error record's description
};
// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const CreateCase& c, std::ostream* os) {
    *os << c.name;
}

class CreateInstance : public RegistryFolders, public ::testing::WithParamInterface<CreateCase> {};

// Catches a path that crashes, reports success without an object, or leaves the caller
// without a readable reason.
TEST_P(CreateInstance, GivesAnObjectOrAStatusWithItsReason) {
    const CreateCase& c = GetParam();
    if (c.registered) RegisterClass(user, *c.clsid, *c.registered);
    // Kept in a local so that constData() stays valid for the whole ComCreateInstance call.
    const QByteArray fallback = c.fallback ? c.fallback->toUtf8() : QByteArray();
    // Starts non-null so that the failure branch proves ComCreateInstance writes null on failure
    // rather than leaving the pointer as it was.
    void* object = reinterpret_cast<void*>(0x1);
    const ComStatus status = ComCreateInstance(
        c.clsid, &IID_FakeAnswer, c.fallback ? fallback.constData() : nullptr, &object);
    EXPECT_EQ(status, c.status);
    // The record is taken on every path, but its description is checked only for failing cases.
    const auto [source, description] = TakeError();
    if (COM_FAILED(c.status)) {
        EXPECT_EQ(object, nullptr);
        EXPECT_TRUE(description.contains(QString::fromUtf8(c.descriptionPart)))
            << description.toStdString();
        return;
    }
    ASSERT_NE(object, nullptr);
    auto* answer = static_cast<FakeAnswer*>(object);
    int32_t value = 0;
    EXPECT_EQ(answer->vtbl->Answer(answer, &value), COM_S_OK);
    EXPECT_EQ(value, 42);
    // Release answering 0 shows the object was handed over with exactly one reference, the
    // caller's.
    EXPECT_EQ(answer->vtbl->Release(answer), 0u);
}

// A relative library path in the registry; its case expects COM_E_MODNOTFOUND with a description
// asking for a full path.
const QString kRelative = QStringLiteral("relative/Fake.so");

// Each instance is named by the case's `name`. In "FactoryKeepsItsOwnReason" the factory sets the
// "no way" record itself, and the runtime must pass it on.
INSTANTIATE_TEST_SUITE_P(
    Paths, CreateInstance,
    ::testing::Values(CreateCase{"Registered", &CLSID_FakeWorking, &kFake, nullptr, COM_S_OK, ""},
                      CreateCase{"RegistryBeforeFallback", &CLSID_FakeWorking, &kFake, &kMissing,
                                 COM_S_OK, ""},
                      CreateCase{"Fallback", &CLSID_FakeWorking, nullptr, &kFake, COM_S_OK, ""},
                      CreateCase{"NotRegisteredNoFallback", &CLSID_FakeWorking, nullptr, nullptr,
                                 COM_E_CLASSNOTREG, "nincs bejegyezve"},
                      CreateCase{"RegisteredLibraryMissing", &CLSID_FakeWorking, &kMissing, &kFake,
                                 COM_E_MODNOTFOUND, "nem tölthető be"},
                      CreateCase{"FallbackMissing", &CLSID_FakeWorking, nullptr, &kMissing,
                                 COM_E_MODNOTFOUND, "Missing.so"},
                      CreateCase{"NoEntryPoint", &CLSID_FakeWorking, &kNotAComponent, nullptr,
                                 COM_E_PROCNOTFOUND, "DllGetClassObject"},
                      CreateCase{"ClassNotServed", &CLSID_FakeUnknown, &kFake, nullptr,
                                 COM_E_CLASSNOTAVAILABLE, "nem szolgálja ki"},
                      CreateCase{"RelativeRegistryEntry", &CLSID_FakeWorking, &kRelative, nullptr,
                                 COM_E_MODNOTFOUND, "teljes elérési"},
                      CreateCase{"FactoryKeepsItsOwnReason", &CLSID_FakeFailing, &kFake, nullptr,
                                 COM_E_FAIL, "no way"}),
    [](const auto& info) { return std::string(info.param.name); });

// Catches null arguments that crash instead of failing.
TEST_F(RegistryFolders, NullArgumentsFail) {
    // Each call leaves exactly one required pointer null.
    void* object = nullptr;
    EXPECT_EQ(ComCreateInstance(nullptr, &IID_FakeAnswer, nullptr, &object), COM_E_POINTER);
    EXPECT_EQ(ComCreateInstance(&CLSID_FakeWorking, nullptr, nullptr, &object), COM_E_POINTER);
    EXPECT_EQ(ComCreateInstance(&CLSID_FakeWorking, &IID_FakeAnswer, nullptr, nullptr),
              COM_E_POINTER);
}

// Catches an interface request the object lacks being reported as success.
TEST_F(RegistryFolders, MissingInterfaceIsNoInterface) {
    comqt::ComPtr<ComUnknown> object;
    // The fake object answers only IID_ComUnknown and IID_FakeAnswer, so asking it for
    // IID_ComPicture must fail with the no-interface status, whose code appears in the message.
    const ComStatus status =
        comqt::CreateInstance(CLSID_FakeWorking, IID_ComPicture, kFake, &object);
    EXPECT_EQ(status, COM_E_NOINTERFACE);
    EXPECT_FALSE(object);
    EXPECT_TRUE(comqt::TakeErrorMessage(status).contains(QStringLiteral("0x80004002")));
}

}  // namespace
